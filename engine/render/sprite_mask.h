#pragma once
// A sprite mask. Games only switch it on and off; it draws nothing and masks
// nothing in this renderer.
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteMask : public Renderer {
    PA_TYPE(SpriteMask, Renderer)
  public:
    SpritePtr sprite;
    Bounds bounds() const override;
};

}  // namespace engine
