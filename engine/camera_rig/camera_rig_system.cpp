#include "engine/camera_rig/camera_rig_system.h"

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/target_group.h"
#include "engine/core/change_epochs.h"
#include "engine/core/world.h"

namespace engine {

const std::vector<Component*>& CameraRigSystem::Current(Found& found, const TypeInfo& type) {
    const uint64_t now = epochs::Hierarchy();
    if (found.at != now) {
        found.list = world_.FindObjectsOfType(type);
        found.at = now;
    }
    return found.list;
}

void CameraRigSystem::OnAfterLateUpdate() {
    // Most scenes have no rig: with no group or brain in existence the
    // searches would find none, so they are left out. The lists are not
    // searched again during the passes, so each pass walks the list as it
    // was found, whatever the updates change.
    if (LiveCount<TargetGroup>::now() > 0) {
        for (Component* c : Current(groups_, TargetGroup::StaticType())) {
            auto* group = static_cast<TargetGroup*>(c);
            if (group->isActiveAndEnabled())
                World::Guard(group, "TargetGroup", [group] { group->DoUpdate(); });
        }
    }
    if (LiveCount<CameraBrain>::now() > 0) {
        for (Component* c : Current(brains_, CameraBrain::StaticType())) {
            auto* brain = static_cast<CameraBrain*>(c);
            if (brain->isActiveAndEnabled())
                World::Guard(brain, "CameraBrain", [brain] { brain->ManualUpdate(); });
        }
    }
}

}  // namespace engine
