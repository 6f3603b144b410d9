#pragma once
// The sounds of the second Ludo front-end: clips by index on a game-play
// source and an interface source, music on the object tagged "bk", and the
// "music" and "sound" switches. The object keeps itself across scene loads.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
}

namespace ludo {

class LudoSoundsManager : public engine::Component {
    PA_TYPE(LudoSoundsManager, engine::Component)
  public:
    static engine::Handle<LudoSoundsManager> instance;
    static inline const std::string kMusicKey = "music";
    static inline const std::string kSoundKey = "sound";
    // Clip indices: the first two play on the game-play source, the rest on the interface source.
    enum Clip {
        kDiceThrow = 0,
        kPlayerStep = 1,
        kToggleClick = 2,
        kButtonClick = 3,
        kCoin = 4,
        kCheer = 5,
        kCapture = 6,
        kTokenEnter = 7,
        kCoinCollection = 8,
    };

    std::vector<engine::AudioClipPtr> audioClips;
    engine::Handle<engine::AudioSource> gamePlaySource;
    engine::Handle<engine::AudioSource> interfaceSource;

    void Awake() override;
    void Start() override;

    void PlayGamePlaySound(int clip);
    void PlayInterfaceSound(int clip);
    // Applies the stored switches to the sources.
    void ApplySwitches();

    static bool MusicOn();
    static bool SoundOn();
    static void SetMusic(bool on);
    static void SetSound(bool on);

  private:
    void Play(engine::AudioSource* source, int clip);
};

}  // namespace ludo
