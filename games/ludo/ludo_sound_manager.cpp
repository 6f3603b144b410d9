/*
 * Plays the game's clips through one audio source and keeps the sound and vibration choices in the
 * preferences store. Start fills in missing choices and then passes the stored ones through the
 * same switches the menu can call, which brings the source's mute in line with them. Vibration has
 * no such object to set, so its choice is read at each request.
 */
#include "games/ludo/ludo_sound_manager.h"

#include "engine/audio/audio_fields.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_builder.h"
#include "engine/platform/vibration.h"
#include "engine/prefs/prefs.h"

namespace ludo {

engine::Handle<LudoSoundManager> LudoSoundManager::instance;

PA_DEFINE_TYPE(LudoSoundManager, "LudoSoundManager", "ludo.LudoSoundManager") {
    b.Field("audioSource", &LudoSoundManager::audioSource);
    b.Field("buttonClickSound", &LudoSoundManager::buttonClickSound);
    b.Field("rollDice", &LudoSoundManager::rollDice);
    b.Field("tokenMove", &LudoSoundManager::tokenMove);
    b.Field("tokenKill", &LudoSoundManager::tokenKill);
    b.Field("tokenReachFinalPosition", &LudoSoundManager::tokenReachFinalPosition);
    b.Method("SoundOnOff", &LudoSoundManager::SoundOnOff);
    b.Method("VibrationOnOff", &LudoSoundManager::VibrationOnOff);
    b.Method("PlayButtonClickSound", &LudoSoundManager::PlayButtonClickSound);
    b.Method("DoVibration", &LudoSoundManager::DoVibration);
}

void LudoSoundManager::Awake() { instance = this; }

void LudoSoundManager::Start() {
    using engine::Prefs;
    // Defaults are written only where a key is missing, so a stored 0 survives: a first run has
    // sound and music on and vibration off.
    if (!Prefs::HasKey(PREFS_SOUNDSTATUS)) Prefs::SetInt(PREFS_SOUNDSTATUS, 1);
    if (!Prefs::HasKey(PREFS_MUSICSTATUS)) Prefs::SetInt(PREFS_MUSICSTATUS, 1);
    if (!Prefs::HasKey(PREFS_VIBRATIONSTATUS)) Prefs::SetInt(PREFS_VIBRATIONSTATUS, 0);
    SoundOnOff(Prefs::GetInt(PREFS_SOUNDSTATUS, 1) == 1);
    VibrationOnOff(Prefs::GetInt(PREFS_VIBRATIONSTATUS, 0) == 1);
}

void LudoSoundManager::SoundOnOff(bool on) {
    engine::Prefs::SetInt(PREFS_SOUNDSTATUS, on ? 1 : 0);
    // The choice is stored even when no source is set.
    if (engine::AudioSource* source = audioSource.Get()) source->mute = !on;
}

void LudoSoundManager::VibrationOnOff(bool on) {
    engine::Prefs::SetInt(PREFS_VIBRATIONSTATUS, on ? 1 : 0);
}

// The sound setting is not tested here; muting the source is what silences a clip.
void LudoSoundManager::PlaySound(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(clip);
}

void LudoSoundManager::PlayButtonClickSound() { PlaySound(buttonClickSound); }

void LudoSoundManager::DoVibration() {
    // A missing key counts as off, in case this runs before Start.
    if (engine::Prefs::GetInt(PREFS_VIBRATIONSTATUS, 0) == 1) engine::Vibration::Vibrate();
}

}  // namespace ludo
