/*
 * Declares a component whose settings live in the preferences store and not in its fields, so
 * another reader of the same keys sees a change at once. The clips are public because PlaySound
 * takes the clip to play as its argument.
 */
#pragma once
// The game's sounds on one source, and the sound and vibration settings in
// the preferences store.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
}

namespace ludo {

class LudoSoundManager : public engine::Component {
    PA_TYPE(LudoSoundManager, engine::Component)
  public:
    // Awake sets this without a check, so the latest component to wake replaces an earlier one.
    static engine::Handle<LudoSoundManager> instance;
    static inline const std::string PREFS_SOUNDSTATUS = "sound_status";
    static inline const std::string PREFS_MUSICSTATUS = "music_status";
    static inline const std::string PREFS_VIBRATIONSTATUS = "vibration_status";

    engine::Handle<engine::AudioSource> audioSource;
    engine::AudioClipPtr buttonClickSound;
    engine::AudioClipPtr rollDice;
    engine::AudioClipPtr tokenMove;
    engine::AudioClipPtr tokenKill;
    engine::AudioClipPtr tokenReachFinalPosition;

    void Awake() override;
    void Start() override;

    void SoundOnOff(bool on);
    void VibrationOnOff(bool on);
    void PlaySound(const engine::AudioClipPtr& clip);
    void PlayButtonClickSound();
    void DoVibration();
    void PlaySoundInLoop() {}
    void StopSound() {}
};

}  // namespace ludo
