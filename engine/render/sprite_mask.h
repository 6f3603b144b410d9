#pragma once
// A sprite mask: draws no colour but marks, for its camera, the pixels where
// its sprite's alpha is over alphaCutoff. Sprite renderers whose
// maskInteraction is VisibleInsideMask then draw only on marked pixels,
// VisibleOutsideMask only elsewhere; every mask a camera sees acts on every
// masked renderer it draws.
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteMask : public Renderer {
    PA_TYPE(SpriteMask, Renderer)
  public:
    SpritePtr sprite;
    float alphaCutoff = 0.2f;
    Bounds bounds() const override;

  protected:
    void BuildItems(const Camera& camera, std::vector<DrawItem>& out) override;
};

}  // namespace engine
