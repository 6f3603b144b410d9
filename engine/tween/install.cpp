/*
 * Gives a world its tween step at most once: a repeated call logs a warning and keeps the system
 * already registered.
 */
#include "engine/tween/install.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_system.h"

namespace engine {

void InstallTween(World& world) {
    if (TweenSystem::For(&world)) {
        Log::Warning("The tween module is already installed in this world");
        return;
    }
    world.AddSystem(std::make_shared<TweenSystem>(world));
}

}  // namespace engine
