/*
 * Builds one textured quad from the mask's sprite, placed by its transform and flagged as a mask
 * with its alpha cutoff, and reports the world bounds of that quad.
 */
#include "engine/render/sprite_mask.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"

namespace engine {

PA_DEFINE_TYPE(SpriteMask, "SpriteMask", "engine.SpriteMask") {
    b.Field("sprite", &SpriteMask::sprite);
    b.Field("alphaCutoff", &SpriteMask::alphaCutoff);
}

Bounds SpriteMask::bounds() const {
    // Without a sprite or a transform there is nothing to measure, so the base class answers.
    if (!sprite || !transform()) return Renderer::bounds();
    return TransformBounds(sprite->bounds(), transform()->localToWorldMatrix());
}

void SpriteMask::BuildItems(const Camera&, std::vector<DrawItem>& out) {
    if (!sprite || !sprite->texture || sprite->rect.width <= 0 || sprite->rect.height <= 0) return;
    const Texture2D& tex = *sprite->texture;
    DrawItem item = MakeItem();
    item.texture = sprite->texture;
    item.isMask = true;
    item.maskCutoff = alphaCutoff;
    const Rect& r = sprite->rect;
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    const Vector2 size(r.width / ppu, r.height / ppu);
    // Puts the pivot at the object's origin: with pivot (0.5, 0.5) and a size of 2 by 1 the
    // corners run from (-1, -0.5) to (1, 0.5).
    const Vector2 origin(-sprite->pivot.x * size.x, -sprite->pivot.y * size.y);
    const Matrix4x4 m = transform()->localToWorldMatrix();
    const Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (Vector2 k : corners) {
        DrawVertex v;
        v.position = m.MultiplyPoint3x4({origin.x + size.x * k.x, origin.y + size.y * k.y, 0});
        v.uv = {(r.xMin() + r.width * k.x) / tw, (r.yMin() + r.height * k.y) / th};
        item.vertices.push_back(v);
    }
    // The two triangles share the diagonal from corner 0 to corner 2, so these indices depend on
    // the order of corners.
    item.indices = {0, 1, 2, 0, 2, 3};
    out.push_back(std::move(item));
}

}  // namespace engine
