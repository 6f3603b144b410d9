#pragma once
#include "engine/physics2d/joint2d.h"
#include "engine/physics2d/joint_settings2d.h"

namespace engine {

// Lets the bodies slide along a line at `angle` degrees in the body's frame.
class SliderJoint2D : public Joint2D {
    PA_TYPE(SliderJoint2D, Joint2D)
  public:
    float angle = 0.0f;
    bool useMotor = false;
    JointMotor2D motor;  // speed in units per second, maxMotorTorque as force
    bool useLimits = false;
    JointTranslationLimits2D limits;

  protected:
    b2Joint* Create(b2World& world, const Frame& frame) override;
    void Settings(std::vector<float>& out) const override;
};

}  // namespace engine
