/*
 * Registers the two audio types, then gives the world an audio system.
 */
#include "engine/audio/install.h"

#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {

void InstallAudio(World& world) {
    RegisterType<AudioSource>();
    RegisterType<AudioListener>();
    // A world that already has one keeps it.
    if (!AudioSystem::Of(&world)) world.AddSystem(std::make_shared<AudioSystem>(world));
}

}  // namespace engine
