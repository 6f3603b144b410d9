/*
 * Sets up animation for a world: component types first, then the system that steps them.
 */
#include "engine/anim/install.h"

#include <memory>

#include "engine/anim/animation.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

void InstallAnim(World& world) {
    RegisterType<Animator>();
    RegisterType<Animation>();
    // One system per world: a second would step the same world twice a frame.
    if (AnimationSystem::For(&world)) {
        Log::Warning("The animation module is already installed in this world");
        return;
    }
    world.AddSystem(std::make_shared<AnimationSystem>(world));
}

}  // namespace engine
