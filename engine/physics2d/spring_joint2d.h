#pragma once
#include "engine/physics2d/joint2d.h"
#include "engine/physics2d/joint_settings2d.h"

namespace engine {

// A spring between the anchors; frequency 0 makes it rigid.
class SpringJoint2D : public Joint2D {
    PA_TYPE(SpringJoint2D, Joint2D)
  public:
    float distance = 1.0f;
    bool autoConfigureDistance = true;
    float frequency = 1.0f;
    float dampingRatio = 0.0f;

  protected:
    b2Joint* Create(b2World& world, const Frame& frame) override;
    void Settings(std::vector<float>& out) const override;
};

}  // namespace engine
