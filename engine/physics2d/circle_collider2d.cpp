/*
 * Describes a circle collider by its offset and radius, and registers the radius as a field.
 */
#include "engine/physics2d/circle_collider2d.h"

#include <cmath>

#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(CircleCollider2D, "CircleCollider2D", "engine.CircleCollider2D") {
    b.Field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::LocalShapes(std::vector<ColliderShape2D>& out) const {
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Circle;
    s.center = offset;
    // A negative radius counts as positive: -2 gives 2.
    s.radius = std::fabs(radius);
    out.push_back(std::move(s));
}

}  // namespace engine
