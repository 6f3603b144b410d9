#pragma once
// `Linetk2dUIAudioManager`: the one ring of audio sources every sound of the
// game goes through; its volume is the player's sound-effects setting.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace lines {

class Linetk2dUIAudioManager : public engine::Component {
    PA_TYPE(Linetk2dUIAudioManager, engine::Component)
  public:
    static engine::Handle<Linetk2dUIAudioManager> instance;
    // The registered ring; else one found in the scenes; else a new empty one.
    static Linetk2dUIAudioManager* Instance();

    int currentSrc = 0;
    std::vector<engine::Handle<engine::AudioSource>> audioSrc;
    float volume = 1;

    // Solo: skipped while any source plays a clip of the same name.
    void Play(const engine::AudioClipPtr& clip, float volumeParam, bool solo, bool loop);
    void Stop(const engine::AudioClipPtr& clip);
    void Setup() {}

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lines
