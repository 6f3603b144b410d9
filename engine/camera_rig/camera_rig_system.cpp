#include "engine/camera_rig/camera_rig_system.h"

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/target_group.h"
#include "engine/core/world.h"

namespace engine {

CameraRigSystem::CameraRigSystem(World& world)
    : world_(world), groups_(TargetGroup::StaticType()), brains_(CameraBrain::StaticType()) {}

void CameraRigSystem::OnAfterLateUpdate() {
    // Most scenes have no rig: with no group or brain in existence the
    // searches would find none, so they are left out. The lists are not
    // searched again during the passes, so each pass walks the list as it
    // was found, whatever the updates change.
    if (LiveCount<TargetGroup>::now() > 0) {
        for (Component* c : groups_.In(world_)) {
            auto* group = static_cast<TargetGroup*>(c);
            if (group->isActiveAndEnabled())
                World::Guard(group, "TargetGroup", [group] { group->DoUpdate(); });
        }
    }
    if (LiveCount<CameraBrain>::now() > 0) {
        for (Component* c : brains_.In(world_)) {
            auto* brain = static_cast<CameraBrain*>(c);
            if (brain->isActiveAndEnabled())
                World::Guard(brain, "CameraBrain", [brain] { brain->ManualUpdate(); });
        }
    }
}

}  // namespace engine
