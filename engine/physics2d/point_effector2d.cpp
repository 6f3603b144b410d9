/*
 * Describes the point effector to the type system, gives its two enums text names, and keeps the
 * component joined to a 2D physics system between enable and disable. No force is computed here;
 * the system keeps a raw pointer to the component in its effector list, so the component must
 * leave that list before it dies.
 */
#include "engine/physics2d/point_effector2d.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/physics2d/physics2d_membership.h"
#include "engine/physics2d/physics2d_system.h"

namespace engine {
// An enumerator without a row here has no text name. The table is built on the first call and
// shared afterwards.
template <>
struct EnumNames<EffectorForceMode2D> {
    static const std::vector<std::pair<const char*, EffectorForceMode2D>>& Table() {
        static const std::vector<std::pair<const char*, EffectorForceMode2D>> t = {
            {"Constant", EffectorForceMode2D::Constant},
            {"InverseLinear", EffectorForceMode2D::InverseLinear},
            {"InverseSquared", EffectorForceMode2D::InverseSquared},
        };
        return t;
    }
};
template <>
struct EnumNames<EffectorSelection2D> {
    static const std::vector<std::pair<const char*, EffectorSelection2D>>& Table() {
        static const std::vector<std::pair<const char*, EffectorSelection2D>> t = {
            {"Rigidbody", EffectorSelection2D::Rigidbody},
            {"Collider", EffectorSelection2D::Collider},
        };
        return t;
    }
};

PA_DEFINE_TYPE(PointEffector2D, "PointEffector2D", "engine.PointEffector2D") {
    b.Field("forceMagnitude", &PointEffector2D::forceMagnitude);
    b.Field("forceMode", &PointEffector2D::forceMode);
    b.Field("distanceScale", &PointEffector2D::distanceScale);
    b.Field("forceSource", &PointEffector2D::forceSource);
    b.Field("forceTarget", &PointEffector2D::forceTarget);
    b.Field("drag", &PointEffector2D::drag);
    b.Field("angularDrag", &PointEffector2D::angularDrag);
    b.Field("useColliderMask", &PointEffector2D::useColliderMask);
    b.Field("colliderMask", &PointEffector2D::colliderMask);
}

// The id is drawn once, at construction, so disabling and enabling again keeps the same
// creationId.
PointEffector2D::PointEffector2D() : id_(NextPhysics2DId<PointEffector2D>()) {}

// Covers destruction while system_ is still set, which would otherwise leave a dangling pointer in
// the system's list.
PointEffector2D::~PointEffector2D() {
    if (system_) system_->Remove(this);
}

// Remembers which system was joined, for OnDisable and the destructor.
void PointEffector2D::OnEnable() { system_ = JoinPhysics2D(this); }

void PointEffector2D::OnDisable() { LeavePhysics2D(this, system_); }

}  // namespace engine
