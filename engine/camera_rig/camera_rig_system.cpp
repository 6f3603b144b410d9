#include "engine/camera_rig/camera_rig_system.h"

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/target_group.h"
#include "engine/core/world.h"

namespace engine {

void CameraRigSystem::OnAfterLateUpdate() {
    // Most scenes have no rig: with no group or brain in existence the
    // searches would find none, so they are left out.
    if (LiveCount<TargetGroup>::now() > 0) {
        for (Component* c : world_.FindObjectsOfType(TargetGroup::StaticType())) {
            auto* group = static_cast<TargetGroup*>(c);
            if (group->isActiveAndEnabled())
                World::Guard(group, "TargetGroup", [group] { group->DoUpdate(); });
        }
    }
    if (LiveCount<CameraBrain>::now() > 0) {
        for (Component* c : world_.FindObjectsOfType(CameraBrain::StaticType())) {
            auto* brain = static_cast<CameraBrain*>(c);
            if (brain->isActiveAndEnabled())
                World::Guard(brain, "CameraBrain", [brain] { brain->ManualUpdate(); });
        }
    }
}

}  // namespace engine
