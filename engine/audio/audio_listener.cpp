/*
 * Registers the listener component and passes the static volume on to the AudioSystem of the
 * current world, which holds the value; without one, reads give 1 and writes are dropped with a
 * warning.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

PA_DEFINE_TYPE(AudioListener, "AudioListener", "engine.AudioListener") { b.Single(); }

float AudioListener::volume() {
    AudioSystem* s = AudioSystem::Of(World::CurrentOrNull());
    return s ? s->listenerVolume() : 1.0f;
}

void AudioListener::set_volume(float value) {
    if (AudioSystem* s = AudioSystem::Of(World::CurrentOrNull()))
        s->set_listenerVolume(value);
    else
        Log::Warning("Audio is not installed; listener volume ignored");
}

}  // namespace engine
