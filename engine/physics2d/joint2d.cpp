/*
 * Ties a joint component to the physics system: enabling joins it and keeps the system's pointer,
 * disabling leaves through that pointer. The fields shared by all joint kinds are registered here
 * too.
 */
#include "engine/physics2d/joint2d.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/physics2d/physics2d_membership.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

PA_DEFINE_TYPE(Joint2D, "Joint2D", "engine.Joint2D") {
    b.Field("connectedBody", &Joint2D::connectedBody);
    b.Field("enableCollision", &Joint2D::enableCollision);
    b.Field("anchor", &Joint2D::anchor);
    b.Field("connectedAnchor", &Joint2D::connectedAnchor);
    b.Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor);
}

Joint2D::Joint2D() : id_(NextPhysics2DId<Joint2D>()) {}

// Covers a joint destroyed while it still holds a system, which would otherwise be left with a
// pointer to a dead joint.
Joint2D::~Joint2D() {
    if (system_) system_->Remove(this);
}

void Joint2D::OnEnable() { system_ = JoinPhysics2D(this); }

void Joint2D::OnDisable() { LeavePhysics2D(this, system_); }

}  // namespace engine
