/*
 * Declares the sound component, reached through a static handle, with its configured objects and
 * the source lists derived from them. SoundFXMulty feeds SoundFXLoop and SourceFXLoop, and
 * SoundFXSingle feeds SourceSFX; the derived lists are filled in Start and do not follow later
 * changes to the configured ones.
 */
#pragma once
// The game's sound: background tracks, one-voice effects and effects with
// three voices that may overlap (the strike and the pickup).
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace snake {

class SoundSnake : public engine::Component {
    PA_TYPE(SoundSnake, engine::Component)
  public:
    static SoundSnake* Instance() { return instance_.Get(); }
    static void SetInstance(SoundSnake* s) { instance_ = engine::Handle<SoundSnake>(s); }

    // Voices per overlapping effect and the stride of SourceFXLoop, so changing it after Start
    // would make indexes point at another effect's voices.
    int MAXFXLOOP = 3;
    std::vector<engine::Handle<engine::GameObject>> SoundFXMulty;
    std::vector<engine::Handle<engine::GameObject>> SoundFXLoop;
    std::vector<engine::Handle<engine::AudioSource>> SourceFXLoop;
    std::vector<engine::Handle<engine::GameObject>> SoundFXSingle;
    std::vector<engine::Handle<engine::AudioSource>> SourceSFX;
    std::vector<engine::Handle<engine::GameObject>> SoundBG;
    // Read when a sound is requested; clearing it does not stop a track already playing.
    bool SoundMusic = true;
    bool SoundSfx = true;

    void PlaySoundBG(int index);
    void SoundBGALLStop();
    void SoundBGStop(int index);
    void PlaySoundFXLoop(int index);
    void PlaySoundFX(int index);
    void PlaySoundFXDelayTime(int index, float time);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::AudioSource* Track(int index) const;
    static engine::Handle<SoundSnake> instance_;
};

}  // namespace snake
