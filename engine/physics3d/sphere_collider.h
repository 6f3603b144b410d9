/*
 * Declares a sphere collider whose setters store the value first and then report the change
 * through ShapeChanged.
 */
#pragma once
#include "engine/physics3d/collider.h"

namespace engine {

class SphereCollider : public Collider {
    PA_TYPE(SphereCollider, Collider)
  public:
    static void Describe(TypeBuilder<SphereCollider>& b);

    Vector3 center() const { return center_; }
    void set_center(Vector3 value) {
        center_ = value;
        ShapeChanged();
    }
    float radius() const { return radius_; }
    // A negative radius is stored as given; Shape uses its absolute value.
    void set_radius(float value) {
        radius_ = value;
        ShapeChanged();
    }

    ColliderShape Shape(Vector3 lossyScale) const override;

  private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
