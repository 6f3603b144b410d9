/*
 * Plays clips by index on two sources and applies the music and sound switches, which live in the
 * preferences store. The static setters write the store first and then have the live object, if
 * there is one, bring its sources in line through ApplySwitches. The first object to wake is kept
 * across scenes, and later copies destroy themselves.
 */
#include "games/ludo/ludo_sounds_manager.h"

#include "engine/audio/audio_fields.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"

namespace ludo {

engine::Handle<LudoSoundsManager> LudoSoundsManager::instance;

PA_DEFINE_TYPE(LudoSoundsManager, "LudoSoundsManager", "ludo.LudoSoundsManager") {
    using C = LudoSoundsManager;
    b.Field("audioClips", &C::audioClips);
    b.Field("gamePlaySource", &C::gamePlaySource);
    b.Field("interfaceSource", &C::interfaceSource);
    b.Method("PlayGamePlaySound", &C::PlayGamePlaySound);
    b.Method("PlayInterfaceSound", &C::PlayInterfaceSound);
}

namespace {

// The music source is looked up by tag on each use and not stored, so the lookup follows whatever
// the current scene holds; null when there is no such object or it has no source.
engine::AudioSource* MusicSource() {
    engine::GameObject* bk = engine::World::Current().FindWithTag("bk");
    return bk ? bk->GetComponent<engine::AudioSource>() : nullptr;
}

}  // namespace

void LudoSoundsManager::Awake() {
    // A scene loaded again brings its own copy; the kept one stays.
    if (LudoSoundsManager* kept = instance.Get(); kept && kept != this) {
        engine::World::Current().Destroy(gameObject());
        return;
    }
    instance = this;
    engine::World::Current().KeepAcrossScenes(gameObject());
}

void LudoSoundsManager::Start() { ApplySwitches(); }

bool LudoSoundsManager::MusicOn() { return engine::Prefs::GetInt(kMusicKey, 1) != 0; }
bool LudoSoundsManager::SoundOn() { return engine::Prefs::GetInt(kSoundKey, 1) != 0; }

void LudoSoundsManager::SetMusic(bool on) {
    engine::Prefs::SetInt(kMusicKey, on ? 1 : 0);
    // Without a manager the music source is muted directly, so a menu can switch it on its own.
    if (LudoSoundsManager* m = instance.Get()) m->ApplySwitches();
    else if (engine::AudioSource* music = MusicSource()) music->mute = !on;
}

void LudoSoundsManager::SetSound(bool on) {
    // Without a manager the choice is only stored; Start applies it when one appears.
    engine::Prefs::SetInt(kSoundKey, on ? 1 : 0);
    if (LudoSoundsManager* m = instance.Get()) m->ApplySwitches();
}

void LudoSoundsManager::ApplySwitches() {
    // Each source is optional, and a missing one does not stop the others.
    if (engine::AudioSource* music = MusicSource()) music->mute = !MusicOn();
    const bool sound = SoundOn();
    if (engine::AudioSource* s = gamePlaySource.Get()) s->mute = !sound;
    if (engine::AudioSource* s = interfaceSource.Get()) s->mute = !sound;
}

void LudoSoundsManager::PlayGamePlaySound(int clip) { Play(gamePlaySource.Get(), clip); }
void LudoSoundsManager::PlayInterfaceSound(int clip) { Play(interfaceSource.Get(), clip); }

void LudoSoundsManager::Play(engine::AudioSource* source, int clip) {
    // Bad indices and empty clip slots are silently ignored, so a scene may fill only part of the
    // list.
    if (!source || clip < 0 || static_cast<size_t>(clip) >= audioClips.size() ||
        !audioClips[static_cast<size_t>(clip)])
        return;
    // With sound off the clip is never started, whatever the source's mute says.
    if (!SoundOn()) return;
    source->PlayOneShot(audioClips[static_cast<size_t>(clip)]);
}

}  // namespace ludo
