#pragma once
#include "engine/physics2d/joint2d.h"
#include "engine/physics2d/joint_settings2d.h"

namespace engine {

// Holds the bodies at their relative pose; frequency 0 makes it rigid.
class FixedJoint2D : public Joint2D {
    PA_TYPE(FixedJoint2D, Joint2D)
  public:
    float frequency = 0.0f;
    float dampingRatio = 0.0f;

  protected:
    b2Joint* Create(b2World& world, const Frame& frame) override;
    void Settings(std::vector<float>& out) const override;
};

}  // namespace engine
