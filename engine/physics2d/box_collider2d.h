#pragma once
#include "engine/physics2d/collider2d.h"

namespace engine {

// An axis-aligned box in the object's local space.
class BoxCollider2D : public Collider2D {
    PA_TYPE(BoxCollider2D, Collider2D)
  public:
    Vector2 size{1.0f, 1.0f};
    void LocalShapes(std::vector<ColliderShape2D>& out) const override;
};

}  // namespace engine
