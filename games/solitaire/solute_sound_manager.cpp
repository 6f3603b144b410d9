/*
 * Keeps the sound setting in the preferences and mirrors it in the global listener volume.
 * PlayBgMusic and PauseBgMusic write just the preference, so a caller has to run ApplyVolume
 * afterwards to hear the change, as Awake and OnOffSound do.
 */
#include "games/solitaire/solute_sound_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/type_builder.h"
#include "engine/prefs/prefs.h"

namespace solitaire {

PA_DEFINE_TYPE(SoluteSoundManager, "solitaire.SoluteSoundManager", "solitaire.SoluteSoundManager") {
    b.Field("IS_OFF_MUSIC", &SoluteSoundManager::IS_OFF_MUSIC);
    b.Method("OnOffSound", &SoluteSoundManager::OnOffSound);
}

void SoluteSoundManager::Awake() {
    instance = engine::Handle<SoluteSoundManager>(this);
    // Writes the state back, so the preference holds "TRUE" or "FALSE" from here on.
    if (IsOnAudio()) PlayBgMusic(); else PauseBgMusic();
    ApplyVolume();
}

void SoluteSoundManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
    // The listener volume is global: the hub and the other games must not
    // stay muted by this game's setting.
    engine::AudioListener::set_volume(1.0f);
}

// A stored text other than exactly "TRUE" counts as sound on.
bool SoluteSoundManager::IsOnAudio() const { return engine::Prefs::GetString(IS_OFF_MUSIC, "") != "TRUE"; }

void SoluteSoundManager::PlayBgMusic() { engine::Prefs::SetString(IS_OFF_MUSIC, "FALSE"); }

void SoluteSoundManager::PauseBgMusic() { engine::Prefs::SetString(IS_OFF_MUSIC, "TRUE"); }

void SoluteSoundManager::OnOffSound() {
    if (IsOnAudio()) PauseBgMusic(); else PlayBgMusic();
    ApplyVolume();
}

void SoluteSoundManager::ApplyVolume() const { engine::AudioListener::set_volume(IsOnAudio() ? 1.0f : 0.0f); }

}  // namespace solitaire
