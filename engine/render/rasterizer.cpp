#include "engine/render/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr int kSubBits = 8;  // sub-pixel precision of vertex positions
constexpr int64_t kSub = 1 << kSubBits;
constexpr float kMaxCoord =
    1 << 20;  // beyond this a triangle is dropped (the renderer clips first)

inline uint8_t ToByte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

struct Sample {
    float r, g, b, a;
};

inline int Wrap(int i, int n, bool repeat) {
    if (repeat) {
        i %= n;
        return i < 0 ? i + n : i;
    }
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

inline Sample Fetch(const Color32& c) {
    constexpr float k = 1.0f / 255.0f;
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

Sample SampleTexture(const Texture2D& t, float u, float v) {
    const int w = t.width(), h = t.height();
    const Color32* px = t.pixels().data();
    const bool repeat = t.wrapMode == TextureWrapMode::Repeat;
    // Row 0 is the top, v = 0 the bottom.
    float fx = u * static_cast<float>(w), fy = (1.0f - v) * static_cast<float>(h);
    if (!std::isfinite(fx) || !std::isfinite(fy)) return {0, 0, 0, 0};
    fx = std::clamp(fx, -1e6f, 1e6f);
    fy = std::clamp(fy, -1e6f, 1e6f);
    if (t.filterMode == FilterMode::Point) {
        int x = Wrap(static_cast<int>(std::floor(fx)), w, repeat),
            y = Wrap(static_cast<int>(std::floor(fy)), h, repeat);
        return Fetch(px[y * w + x]);
    }
    fx -= 0.5f, fy -= 0.5f;
    float x0f = std::floor(fx), y0f = std::floor(fy);
    float tx = fx - x0f, ty = fy - y0f;
    int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    int xa = Wrap(x0, w, repeat), xb = Wrap(x0 + 1, w, repeat);
    int ya = Wrap(y0, h, repeat), yb = Wrap(y0 + 1, h, repeat);
    const Color32 &c00 = px[ya * w + xa], &c10 = px[ya * w + xb], &c01 = px[yb * w + xa],
                  &c11 = px[yb * w + xb];
    float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
    constexpr float k = 1.0f / 255.0f;
    return {(c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11) * k,
            (c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11) * k,
            (c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11) * k,
            (c00.a * w00 + c10.a * w10 + c01.a * w01 + c11.a * w11) * k};
}

bool Usable(const RasterVertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
           std::fabs(v.x) < kMaxCoord && std::fabs(v.y) < kMaxCoord;
}

}  // namespace

void Rasterizer::Begin(Texture2D& target) {
    target_ = &target;
    width_ = target.width();
    height_ = target.height();
    depth_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 1.0f);
    triangles_ = 0;
}

void Rasterizer::ClearColor(Color c, int x0, int y0, int x1, int y1) {
    if (!target_) return;
    Color32 v(c);
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_),
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y)
        std::fill_n(target_->pixels().begin() + y * width_ + x0, std::max(0, x1 - x0), v);
}

void Rasterizer::ClearDepth(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_),
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y)
        std::fill_n(depth_.begin() + y * width_ + x0, std::max(0, x1 - x0), 1.0f);
}

namespace {

// Bilinear or point sample in 8-bit fixed point; u, v in texels (v down).
struct IntSampler {
    const Color32* px;
    int w, h;
    bool repeat, point;
    inline int WrapX(int x) const {
        if (repeat) {
            x %= w;
            return x < 0 ? x + w : x;
        }
        return x < 0 ? 0 : (x >= w ? w - 1 : x);
    }
    inline int WrapY(int y) const {
        if (repeat) {
            y %= h;
            return y < 0 ? y + h : y;
        }
        return y < 0 ? 0 : (y >= h ? h - 1 : y);
    }
    // fu, fv: texel coordinates in 1/256 units. Two channels per 32-bit lane pair.
    inline uint32_t Sample(int fu, int fv) const {
        if (point) return Bits(px[WrapY(fv >> 8) * w + WrapX(fu >> 8)]);
        fu -= 128, fv -= 128;
        int x0 = fu >> 8, y0 = fv >> 8;
        uint32_t tx = static_cast<uint32_t>(fu & 255), ty = static_cast<uint32_t>(fv & 255);
        int xa = WrapX(x0), xb = WrapX(x0 + 1), ya = WrapY(y0) * w, yb = WrapY(y0 + 1) * w;
        uint32_t top = Lerp(Bits(px[ya + xa]), Bits(px[ya + xb]), tx);
        uint32_t bottom = Lerp(Bits(px[yb + xa]), Bits(px[yb + xb]), tx);
        return Lerp(top, bottom, ty);
    }
    static inline uint32_t Bits(Color32 c) {
        return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 |
               static_cast<uint32_t>(c.b) << 16 | static_cast<uint32_t>(c.a) << 24;
    }
    // x + (y - x) * t / 256 on all four bytes at once.
    static inline uint32_t Lerp(uint32_t x, uint32_t y, uint32_t t) {
        uint32_t it = 256 - t;
        uint32_t rb = ((x & 0x00FF00FFu) * it + (y & 0x00FF00FFu) * t) >> 8;
        uint32_t ag = (((x >> 8) & 0x00FF00FFu) * it + ((y >> 8) & 0x00FF00FFu) * t) >> 8;
        return (rb & 0x00FF00FFu) | ((ag & 0x00FF00FFu) << 8);
    }
};

inline int Div255(int x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline int ToFixed(float v) {
    v = std::clamp(v, -1e7f, 1e7f);
    return static_cast<int>(v * 256.0f);
}

}  // namespace

void Rasterizer::DrawTriangle(const RasterState& st, const RasterVertex& va, const RasterVertex& vb,
                              const RasterVertex& vc) {
    if (!target_ || !Usable(va) || !Usable(vb) || !Usable(vc)) return;
    const RasterVertex* v[3] = {&va, &vb, &vc};
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = static_cast<int64_t>(std::llround(v[i]->x * kSub));
        Y[i] = static_cast<int64_t>(std::llround(v[i]->y * kSub));
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    // Positive area here (y down) is clockwise on a y-up screen: the front.
    if (area < 0) {
        if (st.cullBack) return;
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }

    int minX = static_cast<int>(std::min({X[0], X[1], X[2]}) >> kSubBits);
    int maxX = static_cast<int>((std::max({X[0], X[1], X[2]}) + kSub - 1) >> kSubBits);
    int minY = static_cast<int>(std::min({Y[0], Y[1], Y[2]}) >> kSubBits);
    int maxY = static_cast<int>((std::max({Y[0], Y[1], Y[2]}) + kSub - 1) >> kSubBits);
    minX = std::max({minX, st.clipX0, 0});
    minY = std::max({minY, st.clipY0, 0});
    maxX = std::min({maxX, st.clipX1 - 1, width_ - 1});
    maxY = std::min({maxY, st.clipY1 - 1, height_ - 1});
    if (minX > maxX || minY > maxY) return;
    ++triangles_;

    // Edge k is opposite vertex k; E_k > 0 inside. Top-left edges own their boundary pixels.
    int64_t ex[3], ey[3], e0[3], bias[3];
    for (int k = 0; k < 3; ++k) {
        int p = (k + 1) % 3, q = (k + 2) % 3;
        int64_t dx = X[q] - X[p], dy = Y[q] - Y[p];
        ex[k] = -dy * kSub;
        ey[k] = dx * kSub;
        int64_t sx = static_cast<int64_t>(minX) * kSub + kSub / 2,
                sy = static_cast<int64_t>(minY) * kSub + kSub / 2;
        e0[k] = dx * (sy - Y[p]) - dy * (sx - X[p]);
        bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        bias[k] = topLeft ? 0 : 1;
    }

    // Attributes: r g b a u v fog, premultiplied by 1/w for perspective.
    constexpr int N = 7;
    float A[3][N], iw[3], z[3];
    for (int i = 0; i < 3; ++i) {
        const RasterVertex& s = *v[i];
        float w = st.perspective ? s.invW : 1.0f;
        float vals[N] = {s.color.r, s.color.g, s.color.b, s.color.a, s.u, s.v, s.fog};
        for (int k = 0; k < N; ++k) A[i][k] = vals[k] * w;
        iw[i] = w;
        z[i] = s.z;
    }
    const bool flatColor = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
    const double invArea = 1.0 / static_cast<double>(area);
    const Texture2D* tex =
        st.texture && st.texture->width() > 0 && st.texture->height() > 0 ? st.texture : nullptr;
    Color32* out = target_->pixels().data();
    float* depth = depth_.data();
    const Color flat = v[0]->color;
    // Per-pixel steps of the barycentric weights of vertices 1 and 2.
    const float d1 = static_cast<float>(static_cast<double>(ex[1]) * invArea);
    const float d2 = static_cast<float>(static_cast<double>(ex[2]) * invArea);
    const float dz = (z[1] - z[0]) * d1 + (z[2] - z[0]) * d2;

    // The 2D case (affine, no fog, one colour) runs in integers.
    const bool fast = !st.perspective && !st.fog && flatColor;
    IntSampler sampler{};
    float tw = 0, th = 0;
    if (tex) {
        sampler = {tex->pixels().data(), tex->width(), tex->height(),
                   tex->wrapMode == TextureWrapMode::Repeat, tex->filterMode == FilterMode::Point};
        tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    }
    const int cr = static_cast<int>(std::clamp(flat.r, 0.0f, 1.0f) * 256.0f);
    const int cg = static_cast<int>(std::clamp(flat.g, 0.0f, 1.0f) * 256.0f);
    const int cb = static_cast<int>(std::clamp(flat.b, 0.0f, 1.0f) * 256.0f);
    const int ca = static_cast<int>(std::clamp(flat.a, 0.0f, 1.0f) * 256.0f);
    // Texture coordinates in texels (v down from the top row) and their per-pixel steps.
    const float du = ((A[1][4] - A[0][4]) * d1 + (A[2][4] - A[0][4]) * d2) * tw;
    const float dv = -((A[1][5] - A[0][5]) * d1 + (A[2][5] - A[0][5]) * d2) * th;

    for (int y = minY; y <= maxY; ++y) {
        // The row's span from the three edges: E(x) = E + ex * (x - minX) >= bias.
        int xs = minX, xe = maxX;
        int64_t E[3];
        for (int k = 0; k < 3; ++k) {
            E[k] = e0[k] + ey[k] * (y - minY);
            int64_t need = bias[k] - E[k];  // ex * n >= need
            if (ex[k] > 0) {
                int64_t n = need <= 0 ? 0 : (need + ex[k] - 1) / ex[k];
                xs = static_cast<int>(std::max<int64_t>(xs, minX + n));
            } else if (ex[k] < 0) {
                if (need > 0) {
                    xe = minX - 1;
                } else {
                    int64_t n = (-need) / (-ex[k]);
                    xe = static_cast<int>(std::min<int64_t>(xe, minX + n));
                }
            } else if (need > 0) {
                xe = minX - 1;
            }
        }
        if (xs > xe) continue;
        float l1 = static_cast<float>(static_cast<double>(E[1] + ex[1] * (xs - minX)) * invArea);
        float l2 = static_cast<float>(static_cast<double>(E[2] + ex[2] * (xs - minX)) * invArea);
        float zz = z[0] + (z[1] - z[0]) * l1 + (z[2] - z[0]) * l2;
        const size_t rowBase = static_cast<size_t>(y) * static_cast<size_t>(width_);

        if (fast) {
            float u = (A[0][4] + (A[1][4] - A[0][4]) * l1 + (A[2][4] - A[0][4]) * l2) * tw;
            float vv =
                (1.0f - (A[0][5] + (A[1][5] - A[0][5]) * l1 + (A[2][5] - A[0][5]) * l2)) * th;
            for (int x = xs; x <= xe; ++x, u += du, vv += dv, zz += dz) {
                const size_t idx = rowBase + static_cast<size_t>(x);
                if (st.depthTest && (zz > depth[idx] || zz < 0.0f || zz > 1.0f)) continue;
                int sr = cr, sg = cg, sb = cb, sa = ca;
                if (tex) {
                    uint32_t t = sampler.Sample(ToFixed(u), ToFixed(vv));
                    sa = static_cast<int>((t >> 24) * static_cast<uint32_t>(ca)) >> 8;
                    if (sa <= 0 && st.blend) continue;
                    sr = static_cast<int>((t & 255) * static_cast<uint32_t>(cr)) >> 8;
                    sg = static_cast<int>(((t >> 8) & 255) * static_cast<uint32_t>(cg)) >> 8;
                    sb = static_cast<int>(((t >> 16) & 255) * static_cast<uint32_t>(cb)) >> 8;
                } else {
                    sr = std::min(sr, 255), sg = std::min(sg, 255), sb = std::min(sb, 255),
                    sa = std::min(sa, 255);
                }
                Color32& d = out[idx];
                if (st.blend && sa < 255) {
                    if (sa <= 0) continue;
                    int ia = 255 - sa;
                    d = Color32(static_cast<uint8_t>(Div255(sr * sa + d.r * ia)),
                                static_cast<uint8_t>(Div255(sg * sa + d.g * ia)),
                                static_cast<uint8_t>(Div255(sb * sa + d.b * ia)),
                                static_cast<uint8_t>(sa + Div255(d.a * ia)));
                } else {
                    d = Color32(static_cast<uint8_t>(sr), static_cast<uint8_t>(sg),
                                static_cast<uint8_t>(sb), static_cast<uint8_t>(sa));
                }
                if (st.depthWrite) depth[idx] = zz;
            }
            continue;
        }

        for (int x = xs; x <= xe; ++x, l1 += d1, l2 += d2, zz += dz) {
            const float l0 = 1.0f - l1 - l2;
            const size_t idx = rowBase + static_cast<size_t>(x);
            if (st.depthTest && (zz > depth[idx] || zz < 0.0f || zz > 1.0f)) continue;
            float q = 1.0f;
            if (st.perspective) {
                float w = l0 * iw[0] + l1 * iw[1] + l2 * iw[2];
                q = w != 0 ? 1.0f / w : 0.0f;
            }
            auto attr = [&](int k) { return (A[0][k] * l0 + A[1][k] * l1 + A[2][k] * l2) * q; };
            Sample c = flatColor ? Sample{flat.r, flat.g, flat.b, flat.a}
                                 : Sample{attr(0), attr(1), attr(2), attr(3)};
            if (tex) {
                Sample t = SampleTexture(*tex, attr(4), attr(5));
                c.r *= t.r, c.g *= t.g, c.b *= t.b, c.a *= t.a;
            }
            if (st.fog) {
                float f = std::clamp(attr(6), 0.0f, 1.0f);
                c.r = st.fogColor.r + (c.r - st.fogColor.r) * f;
                c.g = st.fogColor.g + (c.g - st.fogColor.g) * f;
                c.b = st.fogColor.b + (c.b - st.fogColor.b) * f;
            }
            Color32& d = out[idx];
            if (st.blend) {
                float a = std::clamp(c.a, 0.0f, 1.0f);
                if (a <= 0.0f) continue;
                if (a < 1.0f) {
                    constexpr float k = 1.0f / 255.0f;
                    float ia = 1.0f - a;
                    c.r = c.r * a + d.r * k * ia;
                    c.g = c.g * a + d.g * k * ia;
                    c.b = c.b * a + d.b * k * ia;
                    c.a = a + d.a * k * ia;
                }
            }
            d = Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
            if (st.depthWrite) depth[idx] = zz;
        }
    }
}

}  // namespace engine
