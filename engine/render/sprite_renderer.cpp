/*
 * Turns a sprite into a single draw item made of quads: one for a simple sprite, up to nine for a
 * sliced one, and a capped grid for a tiled one. Positions are worked out in world units around
 * the pivot, then mirrored and moved by the object's matrix, while texture coordinates come from
 * the sprite's pixel rectangle. The bounds follow the same pivot and flip rules, so a change to
 * the placement in one has to be made in the other.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"

namespace engine {

// Pairs each mode with its text name. A new enumerator has no name until it gets a row here.
template <>
struct EnumNames<SpriteDrawMode> {
    static const std::vector<std::pair<const char*, SpriteDrawMode>>& Table() {
        static const std::vector<std::pair<const char*, SpriteDrawMode>> t = {
            {"Simple", SpriteDrawMode::Simple},
            {"Sliced", SpriteDrawMode::Sliced},
            {"Tiled", SpriteDrawMode::Tiled}};
        return t;
    }
};

template <>
struct EnumNames<SpriteMaskInteraction> {
    static const std::vector<std::pair<const char*, SpriteMaskInteraction>>& Table() {
        static const std::vector<std::pair<const char*, SpriteMaskInteraction>> t = {
            {"None", SpriteMaskInteraction::None},
            {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
            {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}};
        return t;
    }
};

PA_DEFINE_TYPE(SpriteRenderer, "SpriteRenderer", "engine.SpriteRenderer") {
    b.Field("sprite", &SpriteRenderer::sprite);
    b.Field("color", &SpriteRenderer::color, true);
    b.Field("drawMode", &SpriteRenderer::drawMode);
    b.Field("size", &SpriteRenderer::size, true);
    b.Field("flipX", &SpriteRenderer::flipX);
    b.Field("flipY", &SpriteRenderer::flipY);
    b.Field("maskInteraction", &SpriteRenderer::maskInteraction);
}

namespace {

// Splits [0, length] at the two borders, shrinking them when they do not fit.
std::array<float, 4> Cuts(float length, float lo, float hi) {
    // With length 1 and borders of 0.8 each, the scale is 0.625 and the cuts are 0, 0.5, 0.5, 1,
    // which leaves the middle part empty. The second test keeps the division away from zero.
    float scale = lo + hi > length && lo + hi > 0 ? length / (lo + hi) : 1.0f;
    return {0, lo * scale, length - hi * scale, length};
}

// Appends one rectangle from p0 to p1, with uv0 at p0 and uv1 at p1. Indices start at the current
// vertex count, so many quads can share one item.
void Quad(DrawItem& item, const Matrix4x4& m, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1,
          Color c) {
    auto base = static_cast<uint32_t>(item.vertices.size());
    const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (Vector2 k : corners) {
        DrawVertex v;
        v.position =
            m.MultiplyPoint3x4({p0.x + (p1.x - p0.x) * k.x, p0.y + (p1.y - p0.y) * k.y, 0});
        v.uv = {uv0.x + (uv1.x - uv0.x) * k.x, uv0.y + (uv1.y - uv0.y) * k.y};
        v.color = c;
        v.normal = Vector3::back;
        item.vertices.push_back(v);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) item.indices.push_back(base + i);
}

}  // namespace

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return Bounds();
    if (drawMode == SpriteDrawMode::Simple) {
        // Flipping mirrors about the pivot, not about the sprite's middle, so the centre changes
        // sign and the size stays. A sprite 2 wide with pivot x 0 has its centre at 1, or at -1
        // when flipped.
        Bounds b = sprite->bounds();
        if (flipX) b.center.x = -b.center.x;
        if (flipY) b.center.y = -b.center.y;
        return b;
    }
    Vector3 centre((0.5f - sprite->pivot.x) * size.x, (0.5f - sprite->pivot.y) * size.y, 0);
    if (flipX) centre.x = -centre.x;
    if (flipY) centre.y = -centre.y;
    // A negative size must not give negative extents.
    return Bounds(centre, Vector3(std::fabs(size.x), std::fabs(size.y), 0));
}

Bounds SpriteRenderer::bounds() const {
    Transform* t = transform();
    if (!t || !sprite) return Renderer::bounds();
    return TransformBounds(localBounds(), t->localToWorldMatrix());
}

void SpriteRenderer::BuildItems(const Camera&, std::vector<DrawItem>& out) {
    if (!sprite || !sprite->texture || sprite->rect.width <= 0 || sprite->rect.height <= 0) return;
    const Texture2D& tex = *sprite->texture;
    DrawItem item = MakeItem();
    item.texture = sprite->texture;
    item.maskInteraction = maskInteraction;
    const Material& mat = DrawMaterial();
    Color tint = color * mat.color();

    // The mirror is the right-hand factor, so it acts first, in the object's own space around the
    // pivot, before rotation and position.
    Matrix4x4 m = transform()->localToWorldMatrix() *
                  Matrix4x4::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f, 1});
    const Rect& r = sprite->rect;
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
    float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    Vector2 uvMin(r.xMin() / tw, r.yMin() / th), uvMax(r.xMax() / tw, r.yMax() / th);
    Vector2 spriteSize(r.width / ppu, r.height / ppu);

    if (drawMode == SpriteDrawMode::Simple) {
        Vector2 origin(-sprite->pivot.x * spriteSize.x, -sprite->pivot.y * spriteSize.y);
        Quad(item, m, origin, origin + spriteSize, uvMin, uvMax, tint);
    } else if (drawMode == SpriteDrawMode::Sliced) {
        Vector2 origin(-sprite->pivot.x * size.x, -sprite->pivot.y * size.y);
        const Vector4& bd = sprite->border;
        // Borders are pixels, ordered left, bottom, right, top. Dividing by ppu gives their width
        // in world units, so corners keep the sprite's scale: 30 pixels at 100 per unit with
        // size.x 2 cut at 0, 0.3, 1.7 and 2.
        auto xs = Cuts(size.x, bd.x / ppu, bd.z / ppu);
        auto ys = Cuts(size.y, bd.y / ppu, bd.w / ppu);
        // The texture is cut at the full borders even when Cuts has shrunk the world ones, so
        // corners that do not fit are squeezed rather than cropped.
        std::array<float, 4> us = {uvMin.x, (r.xMin() + bd.x) / tw, (r.xMax() - bd.z) / tw,
                                   uvMax.x};
        std::array<float, 4> vs = {uvMin.y, (r.yMin() + bd.y) / th, (r.yMax() - bd.w) / th,
                                   uvMax.y};
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix) {
                // Parts without area are left out, such as the left column when the left border is
                // 0.
                if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
                Quad(item, m, origin + Vector2(xs[ix], ys[iy]),
                     origin + Vector2(xs[ix + 1], ys[iy + 1]), {us[ix], vs[iy]},
                     {us[ix + 1], vs[iy + 1]}, tint);
            }
    } else {
        Vector2 origin(-sprite->pivot.x * size.x, -sprite->pivot.y * size.y);
        // Tiles of the sprite's own size; the last row and column are cut.
        const int kMaxTiles = 4096;
        // The small subtraction stops rounding from adding a sliver: a ratio of 3.00001 still
        // gives 3 tiles, while 2.5 gives 3 with the last one cut.
        int nx = std::min(kMaxTiles,
                          static_cast<int>(std::ceil(std::fabs(size.x) / spriteSize.x - 1e-4f)));
        // The rows share what the columns leave of the cap, so the total stays within 4096: with
        // 100 columns there are at most 40 rows. Area beyond the cap is not covered.
        int ny = std::min(kMaxTiles / std::max(nx, 1),
                          static_cast<int>(std::ceil(std::fabs(size.y) / spriteSize.y - 1e-4f)));
        for (int iy = 0; iy < ny; ++iy)
            for (int ix = 0; ix < nx; ++ix) {
                float x0 = ix * spriteSize.x, y0 = iy * spriteSize.y;
                float x1 = std::min(x0 + spriteSize.x, std::fabs(size.x)),
                      y1 = std::min(y0 + spriteSize.y, std::fabs(size.y));
                // A cut tile shows the matching part of the sprite instead of squeezing all of it:
                // a tile cut to half its width ends halfway between uvMin.x and uvMax.x.
                Vector2 uv1(uvMin.x + (uvMax.x - uvMin.x) * (x1 - x0) / spriteSize.x,
                            uvMin.y + (uvMax.y - uvMin.y) * (y1 - y0) / spriteSize.y);
                Quad(item, m, origin + Vector2(x0, y0), origin + Vector2(x1, y1), uvMin, uv1, tint);
            }
    }
    // A size of zero yields no quads, and then no item is added.
    if (!item.vertices.empty()) out.push_back(std::move(item));
}

}  // namespace engine
