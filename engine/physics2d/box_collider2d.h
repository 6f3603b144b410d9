#pragma once
#include <cstring>

#include "engine/physics2d/collider2d.h"

namespace engine {

// An axis-aligned box in the object's local space.
class BoxCollider2D final : public Collider2D {
    PA_TYPE(BoxCollider2D, Collider2D)
  public:
    BoxCollider2D() { shapeCheck_ = ShapeCheck::Box; }
    Vector2 size{1.0f, 1.0f};
    void LocalShapes(std::vector<ColliderShape2D>& out) const override;

  protected:
    bool ShapeFieldsKept() const override { return SizeKept(); }
    void KeepShapeFields() override { keptSize_ = size; }

  private:
    friend class Physics2DSystem;
    // By bits: a size that is not a number makes a shape that is not one,
    // which is built anew at every sync anyway.
    bool SizeKept() const { return std::memcmp(&keptSize_, &size, sizeof size) == 0; }
    Vector2 keptSize_;
};

}  // namespace engine
