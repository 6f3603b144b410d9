#pragma once
#include "engine/physics2d/joint2d.h"
#include "engine/physics2d/joint_settings2d.h"

namespace engine {

// A wheel on a suspension along `suspension.angle`, with an optional motor.
class WheelJoint2D : public Joint2D {
    PA_TYPE(WheelJoint2D, Joint2D)
  public:
    JointSuspension2D suspension;
    bool useMotor = false;
    JointMotor2D motor;

  protected:
    b2Joint* Create(b2World& world, const Frame& frame) override;
    void Settings(std::vector<float>& out) const override;
};

}  // namespace engine
