/*
 * Declares a capsule collider whose setters store the value as given and then call ShapeChanged;
 * ranges are dealt with only when Shape is computed.
 */
#pragma once
#include "engine/physics3d/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    PA_TYPE(CapsuleCollider, Collider)
  public:
    static void Describe(TypeBuilder<CapsuleCollider>& b);

    Vector3 center() const { return center_; }
    void set_center(Vector3 value) {
        center_ = value;
        ShapeChanged();
    }
    float radius() const { return radius_; }
    void set_radius(float value) {
        radius_ = value;
        ShapeChanged();
    }
    // Total length along the axis, caps included.
    float height() const { return height_; }
    // A height below the diameter is kept and read back unchanged; Shape raises it in its result.
    void set_height(float value) {
        height_ = value;
        ShapeChanged();
    }
    // The axis: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void set_direction(int value) {
        direction_ = value;
        ShapeChanged();
    }

    ColliderShape Shape(Vector3 lossyScale) const override;

  private:
    Vector3 center_;
    float radius_ = 0.5f;
    // With the default radius of 0.5 this leaves a straight part of length 1.
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace engine
