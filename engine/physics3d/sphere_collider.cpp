/*
 * Describes a sphere collider to the type system and turns its local center and radius into a
 * scaled ColliderShape.
 */
#include "engine/physics3d/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_traits_math.h"

namespace engine {

PA_DEFINE_TYPE(SphereCollider, "SphereCollider", "engine.SphereCollider") {
    SphereCollider::Describe(b);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& b) {
    b.Field("center", &SphereCollider::center_);
    b.Field("radius", &SphereCollider::radius_);
}

// Absolute values keep the radius positive under mirroring: radius 0.5 with scale (1, -2, 3) gives
// 0.5 * 3 = 1.5.
ColliderShape SphereCollider::Shape(Vector3 s) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = Vector3::Scale(center_, s);
    // A sphere stays a sphere: the largest axis scale applies.
    shape.radius = std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return shape;
}

}  // namespace engine
