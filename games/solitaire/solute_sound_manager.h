#pragma once
// The stored sound setting "IS_OFF_MUSIC" ("TRUE" when off). The scene applies
// it to the listener volume as soon as it starts, and gives the volume back to
// the other games when it unloads.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace solitaire {

class SoluteSoundManager : public engine::Component {
    PA_TYPE(SoluteSoundManager, engine::Component)
  public:
    static inline engine::Handle<SoluteSoundManager> instance;
    static SoluteSoundManager* Instance() { return instance.Get(); }

    std::string IS_OFF_MUSIC = "IS_OFF_MUSIC";

    void Awake() override;
    void OnDestroy() override;

    bool IsOnAudio() const;
    void PlayBgMusic();
    void PauseBgMusic();
    void OnOffSound();
    // Listener volume from the stored setting.
    void ApplyVolume() const;
};

}  // namespace solitaire
