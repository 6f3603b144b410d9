#pragma once
// Shrinks a layout made for a 480 x 854 screen on narrower screens: before
// the first frame the parent and the dummy parent get the uniform scale
// (width / height) x the parent's x scale / (480 / 854), at most 1.
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace ludo {

class ScreenAdaption : public engine::Component {
    PA_TYPE(ScreenAdaption, engine::Component)
  public:
    static constexpr float kDesignRatio = 0.5620609f;

    // The parent defaults to this object's own transform.
    engine::Handle<engine::Transform> parent;
    engine::Handle<engine::Transform> dummyParent;

    void Start() override;

    static float ScaleFor(int screenWidth, int screenHeight, float parentScaleX);
};

}  // namespace ludo
