/*
 * Reads a shape description from JSON, checks it, and paints it into a texture. Shapes other than
 * glyphs are painted by signed distance: each pixel centre is measured against the edge, and the
 * distance becomes coverage for the smooth edge and the outline. Glyphs take their coverage from
 * the font atlas instead. ShapeTexture sits on top as a cache under a mutex, keyed by the content
 * of the description and the filter, and it holds weak references so that it keeps no texture
 * alive by itself.
 */
#include "engine/render/sprite_shape.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/core/field_traits_math.h"
#include "engine/log/log.h"
#include "engine/render/font_cache.h"
#include "engine/render/rich_text.h"

namespace engine {

namespace {
constexpr int kMaxSide = 2048;

const std::pair<const char*, ShapeKind> kKinds[] = {
    {"rectangle", ShapeKind::Rectangle}, {"roundedRectangle", ShapeKind::RoundedRectangle},
    {"circle", ShapeKind::Circle},       {"ring", ShapeKind::Ring},
    {"triangle", ShapeKind::Triangle},   {"polygon", ShapeKind::Polygon},
    {"glyph", ShapeKind::Glyph},
};

// Spreads the edge over one pixel: a centre on the edge (0) is half covered, one at -0.5 or deeper
// is full, and one at 0.5 or beyond is empty.
float Coverage(float d) { return Mathf::Clamp01(0.5f - d); }

// Measures against the box shrunk by radius, then takes radius off again, which rounds the
// corners. For a 64 by 64 box with radius 8, the point (64, 32) has qx 8 and qy -24, so outside is
// 8 and the result is 0, on the edge.
float BoxDistance(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    float qx = std::fabs(p.x - centre.x) - half.x + radius;
    float qy = std::fabs(p.y - centre.y) - half.y + radius;
    float outside = Vector2(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f)).magnitude();
    return outside + std::fmin(std::fmax(qx, qy), 0.0f) - radius;
}

// Finds the nearest point on any side for the size of the distance, and counts crossings of a ray
// to the right for its sign. Starting j at the last point closes the outline. No points give
// Infinity, which is outside.
float PolygonDistance(const std::vector<Vector2>& pts, Vector2 p) {
    float best = Mathf::Infinity;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        Vector2 a = pts[j], b = pts[i];
        Vector2 e = b - a, w = p - a;
        float len2 = Vector2::Dot(e, e);
        // Clamping keeps the nearest point on the side itself rather than on its endless line. Two
        // equal neighbouring points have no length and are measured as a point.
        float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(w, e) / len2) : 0.0f;
        best = std::fmin(best, (w - e * t).magnitude());
        // Even-odd crossing test.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside ? -best : best;
}

// A missing key is a success and leaves the default in out; false means a value that is not a
// number or not finite.
bool ReadNumber(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    out = it->get<float>();
    return std::isfinite(out);
}

bool ReadColour(const nlohmann::json& j, const char* key, Color& out) {
    auto it = j.find(key);
    return it == j.end() || ReadColor(*it, out);
}

// Centres the text by the sum of its advances across and by the height of its visible glyphs down.
// The pixels take the fill colour with the atlas alpha as coverage; the outline is not used.
void RasteriseGlyphInto(const SpriteShape& s, std::vector<Color32>& pixels) {
    // With no font size given, the smaller side decides: a 64 by 64 shape uses 51.
    int size = s.fontSize > 0 ? s.fontSize
                              : std::max(1, static_cast<int>(std::min(s.width, s.height) * 0.8f));
    FontFace* face = FontFace::Get(s.font, size, FontStyle::Normal);
    if (!face) return;
    auto chars = ParseRichText(s.text, s.fill, false);
    // Add every glyph first: the atlas may grow while glyphs are added.
    int penWidth = 0, top = INT32_MAX, bottom = INT32_MIN;
    for (auto& c : chars) {
        const GlyphInfo& g = face->Glyph(c.codepoint);
        penWidth += g.advance;
        if (g.inAtlas)
            top = std::min(top, g.offsetY), bottom = std::max(bottom, g.offsetY + g.height);
    }
    // The starting values are still in place when no glyph has a picture, as with text of spaces
    // only, and the pixels are then left as they were.
    if (top > bottom) return;
    const Texture2D& atlas = *face->atlas();
    int penX = (s.width - penWidth) / 2;
    // Taking off top puts the first visible row where the centred block starts. With height 64,
    // top 10 and bottom 40, penY is 7 and the rows drawn are 17 to 46.
    int penY = (s.height - (bottom - top)) / 2 - top;  // rows from the top
    for (auto& c : chars) {
        const GlyphInfo& g = face->Glyph(c.codepoint);
        for (int y = 0; g.inAtlas && y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                float cov = atlas.GetPixel(g.atlasX + x, g.atlasY + y).a / 255.0f;
                int tx = penX + g.offsetX + x, ty = penY + g.offsetY + y;
                // Text larger than the shape is cut at its borders, which also keeps the index
                // below inside pixels.
                if (cov <= 0 || tx < 0 || ty < 0 || tx >= s.width || ty >= s.height) continue;
                Color px = s.fill;
                px.a *= cov;
                pixels[static_cast<size_t>(ty) * static_cast<size_t>(s.width) + static_cast<size_t>(tx)] =
                    Color32(px);
            }
        penX += g.advance;
    }
}

// Expects pixels to hold width times height entries that are already transparent, because pixels
// outside the shape are skipped and not written.
void RasteriseInto(const SpriteShape& s, std::vector<Color32>& pixels) {
    if (s.kind == ShapeKind::Glyph) return RasteriseGlyphInto(s, pixels);
    for (int row = 0; row < s.height; ++row) {
        // Shapes have y going up while rows go down, so in a height of 64 row 0 is sampled at
        // 63.5. Adding a half samples the pixel's centre.
        float py = static_cast<float>(s.height - 1 - row) + 0.5f;  // row 0 is the top
        Color32* out = pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(s.width);
        for (int x = 0; x < s.width; ++x) {
            float d = ShapeDistance(s, {static_cast<float>(x) + 0.5f, py});
            float shape = Coverage(d);
            if (shape <= 0) continue;
            Color c = s.fill;
            if (s.outlineWidth > 0) {
                // The fill is the same shape moved inwards by the outline's width. With a width of
                // 2, a depth of 1 is all outline, 2 is an even mix and 3 is all fill. As inner is
                // never above shape, the ratio stays within 0 to 1, and shape is not zero here.
                float inner = Coverage(d + s.outlineWidth);
                c = Color::Lerp(s.outline, s.fill, inner / shape);
            }
            c.a *= shape;
            out[x] = Color32(c);
        }
    }
}

// What the pixels of a shape depend on, as one string.
std::string ContentKey(const SpriteShape& s, FilterMode filter) {
    std::string key;
    auto add = [&](const void* p, size_t n) { key.append(static_cast<const char*>(p), n); };
    auto addValue = [&](const auto& v) { add(&v, sizeof v); };
    addValue(s.kind);
    addValue(s.width);
    addValue(s.height);
    addValue(s.fill);
    addValue(s.outline);
    addValue(s.outlineWidth);
    addValue(s.cornerRadius);
    addValue(s.thickness);
    addValue(s.fontSize);
    addValue(filter);
    // The count marks where the points end and the font name begins, and the zero byte below
    // separates font from text, so that "ab" with "c" differs from "a" with "bc".
    const size_t points = s.points.size();
    addValue(points);
    for (const Vector2& p : s.points) addValue(p);
    key += s.font;
    key += '\0';
    key += s.text;
    return key;
}
}  // namespace

// Starts from the defaults of SpriteShape and overwrites what the description gives. The size is
// read before the corner radius and the default triangle, since both are derived from it.
std::optional<SpriteShape> ParseSpriteShape(const nlohmann::json& j, const std::string& where) {
    auto fail = [&](const std::string& why) -> std::optional<SpriteShape> {
        Log::Error("Sprite " + where + ": " + why);
        return std::nullopt;
    };
    if (!j.is_object()) return fail("not an object");
    SpriteShape s;
    auto kind = j.find("shape");
    if (kind == j.end() || !kind->is_string()) return fail("no \"shape\"");
    bool known = false;
    for (auto& [name, k] : kKinds)
        if (kind->get<std::string>() == name) s.kind = k, known = true;
    if (!known) return fail("unknown shape '" + kind->get<std::string>() + "'");

    if (auto it = j.find("size"); it != j.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            return fail("\"size\" must be [width, height]");
        double w = (*it)[0].get<double>(), h = (*it)[1].get<double>();
        // The comparison is made on doubles before the conversion, so that huge values cannot
        // overflow an int. Fractions are then dropped: 64.7 becomes 64.
        if (!(w >= 1 && w <= kMaxSide && h >= 1 && h <= kMaxSide))
            return fail(Concat("size must be 1..", kMaxSide, " pixels"));
        s.width = static_cast<int>(w), s.height = static_cast<int>(h);
    }
    if (!ReadColour(j, "fill", s.fill) || !ReadColour(j, "outline", s.outline))
        return fail("bad colour");
    if (!ReadNumber(j, "outlineWidth", s.outlineWidth) ||
        !ReadNumber(j, "cornerRadius", s.cornerRadius) || !ReadNumber(j, "thickness", s.thickness))
        return fail("bad number");
    s.outlineWidth = std::max(0.0f, s.outlineWidth);
    // A radius over half the shorter side would leave no box to round: a 100 by 40 shape asking
    // for 30 gets 20.
    s.cornerRadius = std::clamp(s.cornerRadius, 0.0f, std::min(s.width, s.height) / 2.0f);
    s.thickness = std::max(0.0f, s.thickness);

    if (auto it = j.find("points"); it != j.end()) {
        if (!it->is_array()) return fail("\"points\" must be a list of [x, y]");
        for (auto& p : *it) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                return fail("\"points\" must be a list of [x, y]");
            s.points.emplace_back(p[0].get<float>(), p[1].get<float>());
        }
    }
    // The default triangle stands on the bottom edge with its tip at the middle of the top: for 64
    // by 64 the points are (0, 0), (32, 64) and (64, 0).
    if (s.kind == ShapeKind::Triangle && s.points.empty())
        s.points = {{0, 0},
                    {s.width / 2.0f, static_cast<float>(s.height)},
                    {static_cast<float>(s.width), 0}};
    if ((s.kind == ShapeKind::Triangle && s.points.size() != 3) ||
        (s.kind == ShapeKind::Polygon && s.points.size() < 3))
        return fail("a triangle takes 3 points, a polygon at least 3");
    if (s.kind == ShapeKind::Glyph) {
        auto t = j.find("text");
        if (t == j.end() || !t->is_string() || t->get<std::string>().empty())
            return fail("a glyph needs \"text\"");
        s.text = t->get<std::string>();
        if (auto f = j.find("font"); f != j.end() && f->is_string()) s.font = f->get<std::string>();
        float fs = 0;
        if (!ReadNumber(j, "fontSize", fs)) return fail("bad fontSize");
        // The result 0 keeps its meaning of fitting the size, so negative sizes and fractions
        // below 1 fit as well.
        s.fontSize = std::clamp(static_cast<int>(fs), 0, 512);
    }
    return s;
}

float ShapeDistance(const SpriteShape& s, Vector2 p) {
    Vector2 half(s.width / 2.0f, s.height / 2.0f);
    Vector2 centre = half;
    switch (s.kind) {
        case ShapeKind::Rectangle:
            return BoxDistance(p, centre, half, 0);
        case ShapeKind::RoundedRectangle:
            return BoxDistance(p, centre, half, s.cornerRadius);
        case ShapeKind::Circle: {
            // An ellipse when the size is not square; exact for circles.
            Vector2 q((p.x - centre.x) / half.x, (p.y - centre.y) / half.y);
            // Scaling by the shorter half makes this approximate for ellipses: in a 64 by 32
            // shape, a point 2 pixels past the right end measures 1.
            return (q.magnitude() - 1.0f) * std::fmin(half.x, half.y);
        }
        case ShapeKind::Ring: {
            float outer = std::fmin(half.x, half.y);
            float t = std::fmin(s.thickness, outer);
            // Distance from the circle along the middle of the band, less half the band. A 64 by
            // 64 ring with thickness 8 has that circle at radius 28 and covers 24 to 32. A
            // thickness above the outer radius is cut to it, which gives a full disc.
            return std::fabs((p - centre).magnitude() - (outer - t / 2)) - t / 2;
        }
        case ShapeKind::Triangle:
        case ShapeKind::Polygon:
            return PolygonDistance(s.points, p);
        // Glyphs have no distance here; Infinity gives them no coverage, and RasteriseInto sends
        // them elsewhere before asking.
        case ShapeKind::Glyph:
            break;
    }
    return Mathf::Infinity;
}

TexturePtr RasteriseShape(const SpriteShape& s) {
    auto tex = std::make_shared<Texture2D>(s.width, s.height);
    RasteriseInto(s, tex->pixels());
    return tex;
}

TexturePtr ShapeTexture(const SpriteShape& shape, FilterMode filter) {
    // Shapes are described once per sprite file but the same shape is often
    // described in several: one texture serves all that are alive.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::weak_ptr<Texture2D>> made;
    std::string key = ContentKey(shape, filter);
    // Held through both lookup and insertion, so two threads asking for the same shape cannot each
    // make a texture.
    std::lock_guard<std::mutex> lock(mutex);
    auto& entry = made[key];
    if (TexturePtr alive = entry.lock()) return alive;
    // This runs only when a new texture is needed, and live entries stay, so the map can grow past
    // 256.
    if (made.size() > 256)  // drop the entries of textures gone
        std::erase_if(made, [](const auto& e) { return e.second.expired(); });
    // The function may run after this call has returned, so it captures its own copy of the shape
    // and not the caller's reference.
    auto tex = Texture2D::MadeOnFirstUse(shape.width, shape.height,
                                         [shape](std::vector<Color32>& pixels, int, int) {
                                             RasteriseInto(shape, pixels);
                                         });
    tex->filterMode = filter;
    // Looks the key up again instead of using entry: its texture was gone, so the clean-up above
    // may have erased it and left the reference dangling.
    made[key] = tex;
    return tex;
}

}  // namespace engine
