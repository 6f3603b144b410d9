#pragma once
#include "engine/physics2d/collider2d.h"

namespace engine {

// A simple polygon (path 0), possibly concave. It is cut into convex pieces
// of at most 8 vertices that act as one collider.
class PolygonCollider2D : public Collider2D {
    PA_TYPE(PolygonCollider2D, Collider2D)
  public:
    std::vector<Vector2> points;
    void LocalShapes(std::vector<ColliderShape2D>& out) const override;

  protected:
    bool ShapeFieldsKept() const override { return keptPoints_ == points; }
    void KeepShapeFields() override { keptPoints_ = points; }

  private:
    std::vector<Vector2> keptPoints_;
    // The decomposition of the last points seen, redone only when they change.
    mutable std::vector<Vector2> cachedPoints_;
    mutable std::vector<std::vector<int>> pieces_;
    mutable bool cached_ = false;
};

}  // namespace engine
