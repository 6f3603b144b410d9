/*
 * Makes 3D physics available to a world: its component types are registered, one Physics3DSystem
 * joins the world's systems, and the project's gravity and ignored layer pairs are set on that
 * system.
 */
#include "engine/physics3d/install.h"

#include <memory>

#include "engine/core/scene_library.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/capsule_collider.h"
#include "engine/physics3d/character_joint.h"
#include "engine/physics3d/mesh_collider.h"
#include "engine/physics3d/physics3d_system.h"
#include "engine/physics3d/ragdoll.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/sphere_collider.h"

namespace engine {

void InstallPhysics3D(World& world) {
    RegisterType<Rigidbody>();
    RegisterType<Collider>();
    RegisterType<BoxCollider>();
    RegisterType<SphereCollider>();
    RegisterType<CapsuleCollider>();
    RegisterType<MeshCollider>();
    RegisterType<CharacterJoint>();
    RegisterType<Ragdoll>();
    // The registrations above run on a repeated call too; this check keeps the existing system and
    // its settings from being replaced.
    if (Physics3DSystem::Of(&world)) {
        Log::Warning("3D physics is already installed in this world");
        return;
    }
    auto system = std::make_shared<Physics3DSystem>(world);
    world.AddSystem(system);
    // The project's defaults: gravity and the layer pairs that never collide.
    if (SceneLibrary* library = world.sceneLibrary()) {
        const ProjectSettings::Physics& settings = library->settings().physics3d;
        // Without a gravity in the project settings, the simulation keeps the value it starts
        // with.
        if (settings.gravity) system->set_gravity(*settings.gravity);
        for (auto [a, b] : settings.ignoredLayers) system->IgnoreLayerCollision(a, b, true);
    }
}

}  // namespace engine
