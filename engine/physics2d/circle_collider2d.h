#pragma once
#include "engine/physics2d/collider2d.h"

namespace engine {

// A circle; world scale takes the larger of x and y.
class CircleCollider2D : public Collider2D {
    PA_TYPE(CircleCollider2D, Collider2D)
  public:
    float radius = 0.5f;
    void LocalShapes(std::vector<ColliderShape2D>& out) const override;

  protected:
    bool ShapeFieldsKept() const override { return keptRadius_ == radius; }
    void KeepShapeFields() override { keptRadius_ = radius; }

  private:
    float keptRadius_ = 0;
};

}  // namespace engine
