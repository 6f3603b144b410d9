/*
 * Declares a box collider whose setters store a value and then report it through ShapeChanged.
 */
#pragma once
#include "engine/physics3d/collider.h"

namespace engine {

class BoxCollider : public Collider {
    PA_TYPE(BoxCollider, Collider)
  public:
    // A member, so that it can name the private fields.
    static void Describe(TypeBuilder<BoxCollider>& b);

    Vector3 center() const { return center_; }
    void set_center(Vector3 value) {
        // Stored before the notice, so a rebuild started by it would see the new value.
        center_ = value;
        ShapeChanged();
    }
    Vector3 size() const { return size_; }
    void set_size(Vector3 value) {
        size_ = value;
        ShapeChanged();
    }

    ColliderShape Shape(Vector3 lossyScale) const override;

  private:
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

}  // namespace engine
