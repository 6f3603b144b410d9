#pragma once
// Draws a sprite: simple (its own size), sliced (nine parts stretched to
// `size`, corners kept) or tiled (repeated over `size`), tinted by `color`.
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
    PA_TYPE(SpriteRenderer, Renderer)
  public:
    SpritePtr sprite;
    Color color = Color::white;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};  // world units, for sliced and tiled
    bool flipX = false;
    bool flipY = false;
    // Drawn only inside (or only outside) the sprite masks its camera sees.
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // Bounds around the pivot in the object's space.
    Bounds localBounds() const;
    Bounds bounds() const override;

  protected:
    void BuildItems(const Camera& camera, std::vector<DrawItem>& out) override;
};

}  // namespace engine
