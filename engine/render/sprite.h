#pragma once
// A sprite is a rectangle of a texture with a pivot and a size in world units
// (pixelsPerUnit pixels per unit). Content sprites come from the sprite
// library (shapes described in content, or PNG files the project makes).
#include <memory>
#include <string>

#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect rect;                      // in texture pixels, y up from the bottom
    Vector2 pivot{0.5f, 0.5f};      // normalised within rect
    float pixelsPerUnit = 100.0f;
    Vector4 border;                 // slicing: left, bottom, right, top, in pixels

    // Local bounds in world units around the pivot.
    Bounds bounds() const;
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f);
};
using SpritePtr = std::shared_ptr<Sprite>;

// Content sprites by path ("ui/button" reads content/sprites/ui/button.json
// or .png), rasterised once and cached. A missing or damaged one is logged
// and gives none.
SpritePtr LoadSprite(const std::string& path);

}  // namespace engine
