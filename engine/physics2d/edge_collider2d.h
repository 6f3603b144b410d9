#pragma once
#include "engine/physics2d/collider2d.h"

namespace engine {

// An open chain of line segments through its points (two-sided).
class EdgeCollider2D : public Collider2D {
    PA_TYPE(EdgeCollider2D, Collider2D)
  public:
    std::vector<Vector2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    void LocalShapes(std::vector<ColliderShape2D>& out) const override;

  protected:
    bool ShapeFieldsKept() const override { return keptPoints_ == points; }
    void KeepShapeFields() override { keptPoints_ = points; }

  private:
    std::vector<Vector2> keptPoints_;
};

}  // namespace engine
