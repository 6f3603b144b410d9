/*
 * Registers the capsule's fields and turns them, with the object's scale, into plain shape data.
 */
#include "engine/physics3d/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_traits_math.h"

namespace engine {

PA_DEFINE_TYPE(CapsuleCollider, "CapsuleCollider", "engine.CapsuleCollider") {
    CapsuleCollider::Describe(b);
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& b) {
    b.Field("center", &CapsuleCollider::center_);
    b.Field("radius", &CapsuleCollider::radius_);
    b.Field("height", &CapsuleCollider::height_);
    b.Field("direction", &CapsuleCollider::direction_);
}

ColliderShape CapsuleCollider::Shape(Vector3 s) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = Vector3::Scale(center_, s);
    // A direction outside 0 to 2 is treated as 1, the y axis.
    int axis = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
    shape.direction = axis;
    // With scale (2, 3, -4) along y, along is 3 and across is 4, so radius 0.5 becomes 2 and
    // height 2 becomes 6.
    float along = std::fabs(s[axis]);
    // The radius follows the larger of the two other axes.
    float across = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
    shape.radius = std::fabs(radius_) * across;
    // Never shorter than the two caps: a scaled radius of 2 needs a height of at least 4.
    shape.height = std::max(std::fabs(height_) * along, 2 * shape.radius);
    return shape;
}

}  // namespace engine
