/*
 * Keeps a list of targets and moves its own object to the centre of the box around them. IsEmpty
 * and BoundingBox skip the same members, those with no target or no positive weight, so DoUpdate
 * moves the object only when there is a real box.
 */
#include "engine/camera_rig/target_group.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(TargetGroup, "TargetGroup", "engine.TargetGroup") {
    b.Field("members", &TargetGroup::members);
}

void TargetGroup::AddMember(Transform* target, float weight, float radius) {
    // A target already listed keeps its first weight and radius.
    if (!target || FindMember(target) >= 0) return;
    members.push_back(TargetGroupMember{Handle<Transform>(target), weight, radius});
}

void TargetGroup::RemoveMember(Transform* target) {
    int i = FindMember(target);
    if (i >= 0) members.erase(members.begin() + i);
}

int TargetGroup::FindMember(const Transform* target) const {
    // A null target matches nothing, not even a member whose own target is gone.
    for (size_t i = 0; i < members.size(); ++i)
        if (target && members[i].target.Get() == target) return static_cast<int>(i);
    return -1;
}

bool TargetGroup::IsEmpty() const {
    for (const auto& m : members)
        if (m.target && m.weight > 0) return false;
    return true;
}

Bounds TargetGroup::BoundingBox() const {
    bool any = false;
    Vector3 lo, hi;
    // Weight only decides who counts and does not pull the centre: x 0 with radius 1 and x 10 with
    // radius 2 span -1 to 12, centre 5.5.
    for (const auto& m : members) {
        Transform* t = m.target.Get();
        if (!t || m.weight <= 0) continue;
        Vector3 r = Vector3::one * std::max(0.0f, m.radius);
        Vector3 p = t->position();
        lo = any ? Vector3::Min(lo, p - r) : p - r;
        hi = any ? Vector3::Max(hi, p + r) : p + r;
        any = true;
    }
    Bounds b;
    if (any)
        b.SetMinMax(lo, hi);
    else
        b.center = transform()->position();
    return b;
}

void TargetGroup::DoUpdate() {
    if (!IsEmpty()) transform()->set_position(BoundingBox().center);
}

}  // namespace engine
