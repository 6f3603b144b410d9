/*
 * Turns a rectangle of texture pixels into a sprite and works out that sprite's extent in world
 * units around its pivot.
 */
#include "engine/render/sprite.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {

// The fields are public and can be set without Create, so a non-positive scale counts as 100 here
// too. A 100 by 50 rectangle at 100 with pivot (0, 0) gives size (1, 0.5) and centre (0.5, 0.25).
Bounds Sprite::bounds() const {
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    Vector3 size(rect.width / ppu, rect.height / ppu, 0);
    Vector3 centre((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0);
    return Bounds(centre, size);
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite.Create: no texture");
        return nullptr;
    }
    // The negated test also replaces NaN.
    if (!(pixelsPerUnit > 0)) {
        Log::Warning(Concat("Sprite.Create: pixelsPerUnit ", pixelsPerUnit, " replaced by 100"));
        pixelsPerUnit = 100.0f;
    }
    // Keep the rectangle inside the texture, so sampling never leaves it.
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    Rect inside =
        Rect::MinMaxRect(std::clamp(rect.xMin(), 0.0f, w), std::clamp(rect.yMin(), 0.0f, h),
                         std::clamp(rect.xMax(), 0.0f, w), std::clamp(rect.yMax(), 0.0f, h));
    // A rectangle wholly outside the texture ends with no width or no height, yet still gives a
    // sprite.
    if (!(inside == rect)) Log::Warning("Sprite.Create: the rectangle was clipped to the texture");
    auto s = std::make_shared<Sprite>();
    s->name = texture->name;
    s->texture = std::move(texture);
    s->rect = inside;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

}  // namespace engine
