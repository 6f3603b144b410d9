/*
 * Makes the three rig types known to the engine first, then builds the frame system that searches
 * the same world for groups and brains.
 */
#include "engine/camera_rig/install.h"

#include <memory>

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/camera_rig_system.h"
#include "engine/camera_rig/target_group.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {

void InstallCameraRig(World& world) {
    RegisterType<VirtualCamera>();
    RegisterType<CameraBrain>();
    RegisterType<TargetGroup>();
    world.AddSystem(std::make_shared<CameraRigSystem>(world));
}

}  // namespace engine
