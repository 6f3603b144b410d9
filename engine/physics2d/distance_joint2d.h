#pragma once
#include "engine/physics2d/joint2d.h"
#include "engine/physics2d/joint_settings2d.h"

namespace engine {

// Keeps the anchors at a fixed distance, or at most that far apart.
class DistanceJoint2D : public Joint2D {
    PA_TYPE(DistanceJoint2D, Joint2D)
  public:
    float distance = 1.0f;
    bool autoConfigureDistance = true;  // distance taken from the anchors when made
    bool maxDistanceOnly = false;

  protected:
    b2Joint* Create(b2World& world, const Frame& frame) override;
    void Settings(std::vector<float>& out) const override;
};

}  // namespace engine
