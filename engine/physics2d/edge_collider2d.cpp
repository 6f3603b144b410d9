/*
 * Supplies the collider's points as one chain shape, in order and shifted by the offset; the point
 * count is not checked here, so an empty list gives an empty chain.
 */
#include "engine/physics2d/edge_collider2d.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(EdgeCollider2D, "EdgeCollider2D", "engine.EdgeCollider2D") {
    b.Field("points", &EdgeCollider2D::points);
}

void EdgeCollider2D::LocalShapes(std::vector<ColliderShape2D>& out) const {
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Chain;
    for (const Vector2& p : points) s.points.push_back(p + offset);
    out.push_back(std::move(s));
}

}  // namespace engine
