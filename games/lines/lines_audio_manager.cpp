/*
 * Sounds are handed to the sources in turn, with currentSrc marking the next one to use. Instance
 * finds or creates the manager on demand, while Awake and OnDestroy keep the static handle in step
 * with the component's life. Clips are matched by name, both for solo playback and for stopping.
 */
#include "games/lines/lines_audio_manager.h"

#include "engine/audio/audio_fields.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace lines {

engine::Handle<Linetk2dUIAudioManager> Linetk2dUIAudioManager::instance;

PA_DEFINE_TYPE(Linetk2dUIAudioManager, "Linetk2dUIAudioManager", "lines.Linetk2dUIAudioManager") {
    b.Field("currentSrc", &Linetk2dUIAudioManager::currentSrc);
    b.Field("audioSrc", &Linetk2dUIAudioManager::audioSrc);
    b.Field("volume", &Linetk2dUIAudioManager::volume);
}

Linetk2dUIAudioManager* Linetk2dUIAudioManager::Instance() {
    if (instance) return instance.Get();
    // Without a world there is nowhere to search or create, so callers must be ready for null.
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    auto* found = dynamic_cast<Linetk2dUIAudioManager*>(world->FindObjectOfType(StaticType()));
    if (!found) {
        engine::GameObject* object = world->CreateObject("tk2dUIAudioManager");
        // A manager made here has no sources, so its Play returns at once until some are added.
        found = object->AddComponent<Linetk2dUIAudioManager>();
    }
    instance = found;
    return found;
}

void Linetk2dUIAudioManager::Awake() {
    if (instance && instance.Get() != this) {
        // Only the component goes; the game object and whatever else it carries stay.
        engine::Destroy(this);
        return;
    }
    instance = this;
}

void Linetk2dUIAudioManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void Linetk2dUIAudioManager::Play(const engine::AudioClipPtr& clip, float volumeParam, bool solo,
                                  bool loop) {
    if (!clip || audioSrc.empty()) return;
    if (solo) {
        for (const auto& src : audioSrc)
            if (src && src->isPlaying() && src->clip && src->clip->name() == clip->name()) return;
    }
    // currentSrc is a serialised field and the list can change size, so the index is checked
    // before use.
    if (currentSrc < 0 || currentSrc >= static_cast<int>(audioSrc.size())) currentSrc = 0;
    if (engine::AudioSource* src = audioSrc[static_cast<size_t>(currentSrc)].Get()) {
        // A manager volume of 0.5 and a parameter of 0.8 play at 0.4.
        src->volume = volume * volumeParam;
        src->clip = clip;
        src->loop = loop;
        src->Play();
    }
    // Moves on even when the slot held no source, so an empty slot costs one sound and does not
    // block the ring. With three sources the order is 0, 1, 2, 0.
    currentSrc = (currentSrc + 1) % static_cast<int>(audioSrc.size());
}

// Stops every source playing a clip of this name, not just the latest.
void Linetk2dUIAudioManager::Stop(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    for (const auto& src : audioSrc)
        if (src && src->isPlaying() && src->clip && src->clip->name() == clip->name()) src->Stop();
}

}  // namespace lines
