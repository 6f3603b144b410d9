/*
 * Registers the box's fields and turns them, with the object's scale, into plain shape data.
 */
#include "engine/physics3d/box_collider.h"

#include <cmath>

#include "engine/core/field_traits_math.h"

namespace engine {

PA_DEFINE_TYPE(BoxCollider, "BoxCollider", "engine.BoxCollider") { BoxCollider::Describe(b); }

void BoxCollider::Describe(TypeBuilder<BoxCollider>& b) {
    b.Field("center", &BoxCollider::center_);
    b.Field("size", &BoxCollider::size_);
}

ColliderShape BoxCollider::Shape(Vector3 s) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = Vector3::Scale(center_, s);
    Vector3 half = Vector3::Scale(size_, s) * 0.5f;
    // Mirrored scales must not give negative extents: size 2 at scale -3 gives -3, stored as 3.
    shape.halfExtents = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return shape;
}

}  // namespace engine
