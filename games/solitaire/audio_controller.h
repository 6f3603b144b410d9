#pragma once
// The solitaire's sound effects on one audio source, by clip index:
// 0 card placed, 1 wrong move, 2 win, 3 lose, 4 button, 5 auto-finish offer,
// 6 hint.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace solitaire {

class AudioController : public engine::Component {
    PA_TYPE(AudioController, engine::Component)
  public:
    static inline engine::Handle<AudioController> instance;
    static AudioController* Instance() { return instance.Get(); }

    engine::Handle<engine::AudioSource> m_Control;
    std::vector<engine::AudioClipPtr> Clip;
    bool isMute = false;

    void Awake() override;
    void OnDestroy() override;

    void PlaySoundSortCard();
    void PlaySoundWrong();
    void PlayWinGame(bool play);
    void PlayLoseGame(bool play);
    void PlayButton(bool play);
    void PlayAutoWin(bool play);
    void PlayShowHint(bool play);
    void Mute(bool value);

  private:
    void OneShot(size_t clip, bool play);
};

// Button sound from anywhere, when the controller exists.
void PlayButtonSound();

}  // namespace solitaire
