#pragma once
#include "engine/physics2d/collider2d.h"

namespace engine {

// An axis-aligned box in the object's local space.
class BoxCollider2D : public Collider2D {
    PA_TYPE(BoxCollider2D, Collider2D)
  public:
    Vector2 size{1.0f, 1.0f};
    void LocalShapes(std::vector<ColliderShape2D>& out) const override;

  protected:
    bool ShapeFieldsKept() const override { return keptSize_.x == size.x && keptSize_.y == size.y; }
    void KeepShapeFields() override { keptSize_ = size; }

  private:
    Vector2 keptSize_;
};

}  // namespace engine
