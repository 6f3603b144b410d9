#include "engine/render/triangle_setup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr int kSubBits = 8;  // sub-pixel precision of vertex positions
constexpr int64_t kSub = 1 << kSubBits;
// Beyond this a triangle is dropped (the renderer clips first).
constexpr float kMaxCoord = 1 << 20;

bool Usable(const RasterVertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
           std::fabs(v.x) < kMaxCoord && std::fabs(v.y) < kMaxCoord;
}

}  // namespace

int64_t RoundToNearestAway(float v) {
    // v and v +- 0.5 are exact in a double for |v| < 2^28 (and below 0.5
    // the sum only needs to stay under 1), so truncating gives llround's.
    const double d = v;
    return static_cast<int64_t>(d < 0 ? d - 0.5 : d + 0.5);
}

namespace {

int Fixed256(float channel) { return static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 256.0f); }

// The one colour of a small texture whose texels are all alike (a white
// square stretched into a panel), found once per content version. Every
// integer sample of such a texture is that texel exactly, point or bilinear.
std::optional<Color32> UniformColour(const Texture2D& t) {
    constexpr size_t kMaxScanned = 256 * 256;
    const std::vector<Color32>& px = t.pixels();
    if (px.empty() || px.size() > kMaxScanned) return std::nullopt;
    struct Known {
        uint64_t version;
        std::optional<Color32> colour;
    };
    static std::mutex mutex;
    static std::unordered_map<const Texture2D*, Known> known;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = known.find(&t);
    if (it != known.end() && it->second.version == t.version()) return it->second.colour;
    if (known.size() > 4096) known.clear();
    const Color32 first = px[0];
    const bool uniform = std::all_of(px.begin(), px.end(), [&](Color32 c) {
        return c.r == first.r && c.g == first.g && c.b == first.b && c.a == first.a;
    });
    std::optional<Color32> colour = uniform ? std::optional<Color32>(first) : std::nullopt;
    known[&t] = Known{t.version(), colour};
    return colour;
}

}  // namespace

bool OpaqueTexture(const Texture2D& t) {
    constexpr size_t kMaxScanned = 2048 * 2048;
    const std::vector<Color32>& px = t.pixels();
    if (px.empty() || px.size() > kMaxScanned) return false;
    struct Known {
        uint64_t version;
        bool opaque;
    };
    static std::mutex mutex;
    static std::unordered_map<const Texture2D*, Known> known;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = known.find(&t);
    if (it != known.end() && it->second.version == t.version()) return it->second.opaque;
    if (known.size() > 4096) known.clear();
    const bool opaque = std::all_of(px.begin(), px.end(), [](Color32 c) { return c.a == 255; });
    known[&t] = Known{t.version(), opaque};
    return opaque;
}

bool SetupTriangle(const RasterState& st, const RasterVertex& va, const RasterVertex& vb,
                   const RasterVertex& vc, int width, int height, TriangleSetup& s) {
    if (!Usable(va) || !Usable(vb) || !Usable(vc)) return false;
    const RasterVertex* v[3] = {&va, &vb, &vc};
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = RoundToNearestAway(v[i]->x * kSub);
        Y[i] = RoundToNearestAway(v[i]->y * kSub);
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return false;
    // Positive area here (y down) is clockwise on a y-up screen: the front.
    if (area < 0) {
        if (st.cullBack) return false;
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }

    const int64_t loX = std::min({X[0], X[1], X[2]}), hiX = std::max({X[0], X[1], X[2]});
    const int64_t loY = std::min({Y[0], Y[1], Y[2]}), hiY = std::max({Y[0], Y[1], Y[2]});
    s.minX = std::max({static_cast<int>(loX >> kSubBits), st.clipX0, 0});
    s.minY = std::max({static_cast<int>(loY >> kSubBits), st.clipY0, 0});
    s.maxX = std::min({static_cast<int>((hiX + kSub - 1) >> kSubBits), st.clipX1 - 1, width - 1});
    s.maxY = std::min({static_cast<int>((hiY + kSub - 1) >> kSubBits), st.clipY1 - 1, height - 1});
    if (s.minX > s.maxX || s.minY > s.maxY) return false;
    {
        // Only the columns and rows whose pixel centres lie within the range
        // of the corners can hold a pixel of the triangle (a centre it
        // covers, on its edges included, lies in that range): the bounds
        // rounded out to whole pixels lose a row or column at an end where no
        // corner reaches the centre. Kept as they were where nothing would be
        // left. The first centre at or after lo, the last at or before hi:
        auto first = [](int64_t lo) { return static_cast<int>((lo - kSub / 2 + kSub - 1) >> kSubBits); };
        auto last = [](int64_t hi) { return static_cast<int>((hi - kSub / 2) >> kSubBits); };
        const int x0 = std::max(s.minX, first(loX)), x1 = std::min(s.maxX, last(hiX));
        const int y0 = std::max(s.minY, first(loY)), y1 = std::min(s.maxY, last(hiY));
        if (x0 <= x1 && y0 <= y1) s.minX = x0, s.maxX = x1, s.minY = y0, s.maxY = y1;
    }

    for (int k = 0; k < 3; ++k) {
        int p = (k + 1) % 3, q = (k + 2) % 3;
        int64_t dx = X[q] - X[p], dy = Y[q] - Y[p];
        s.ex[k] = -dy * kSub;
        s.ey[k] = dx * kSub;
        int64_t sx = static_cast<int64_t>(s.minX) * kSub + kSub / 2,
                sy = static_cast<int64_t>(s.minY) * kSub + kSub / 2;
        s.e0[k] = dx * (sy - Y[p]) - dy * (sx - X[p]);
        bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        s.bias[k] = topLeft ? 0 : 1;
    }

    for (int i = 0; i < 3; ++i) {
        const RasterVertex& r = *v[i];
        float w = st.perspective ? r.invW : 1.0f;
        float vals[TriangleSetup::kAttributes] = {r.color.r, r.color.g, r.color.b, r.color.a,
                                                  r.u,       r.v,       r.fog};
        for (int k = 0; k < TriangleSetup::kAttributes; ++k) s.A[i][k] = vals[k] * w;
        s.iw[i] = w;
        s.z[i] = r.z;
    }
    s.flatColor = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    s.flat = v[0]->color;
    s.invArea = 1.0 / static_cast<double>(area);
    s.d1 = static_cast<float>(static_cast<double>(s.ex[1]) * s.invArea);
    s.d2 = static_cast<float>(static_cast<double>(s.ex[2]) * s.invArea);
    s.dz = (s.z[1] - s.z[0]) * s.d1 + (s.z[2] - s.z[0]) * s.d2;

    const Texture2D* tex =
        st.texture && st.texture->width() > 0 && st.texture->height() > 0 ? st.texture : nullptr;
    s.textured = tex != nullptr;
    s.sampler = tex ? TexelSampler::For(*tex) : TexelSampler{};
    s.tw = tex ? static_cast<float>(tex->width()) : 0.0f;
    s.th = tex ? static_cast<float>(tex->height()) : 0.0f;

    s.fast = !st.perspective && !st.fog && s.flatColor;
    s.cr = Fixed256(s.flat.r), s.cg = Fixed256(s.flat.g), s.cb = Fixed256(s.flat.b),
    s.ca = Fixed256(s.flat.a);
    // A one-colour texture on the integer path draws as that colour: the
    // products are the ones the textured loop would take per pixel.
    if (s.fast && s.textured)
        if (std::optional<Color32> c = UniformColour(*tex)) {
            s.textured = false;
            s.cr = (c->r * s.cr) >> 8, s.cg = (c->g * s.cg) >> 8, s.cb = (c->b * s.cb) >> 8,
            s.ca = (c->a * s.ca) >> 8;
        }
    const float(&A)[3][TriangleSetup::kAttributes] = s.A;
    s.du = ((A[1][4] - A[0][4]) * s.d1 + (A[2][4] - A[0][4]) * s.d2) * s.tw;
    s.dv = -((A[1][5] - A[0][5]) * s.d1 + (A[2][5] - A[0][5]) * s.d2) * s.th;

    s.depthTest = st.depthTest, s.depthWrite = st.depthWrite, s.blend = st.blend;
    s.perspective = st.perspective, s.fog = st.fog;
    s.fogColor = st.fogColor;
    s.mask = st.mask;
    s.maskCutoff = st.maskCutoff;
    // A blended triangle of no alpha changes no pixel (every path skips a
    // pixel whose alpha is 0): hidden items cost nothing.
    if (s.blend && s.mask != MaskUse::Write &&
        (s.fast ? s.ca == 0 : s.flatColor && !(s.flat.a > 0.0f)))
        return false;
    return true;
}

}  // namespace engine
