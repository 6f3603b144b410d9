#pragma once
// The puzzle's sounds: effects played by name on a pool of sources that grows
// when all are busy, and one looping music source. Both follow the sound and
// music switches of the player record. Made from the template
// "Singletons/PeloduSoundManager" on first use.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_fields.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
}

namespace blocklight {

// One effect source: free while its object is inactive, busy while active;
// it switches its object off once its clip has finished.
class AudioSourceCtrl : public engine::Component {
    PA_TYPE(AudioSourceCtrl, engine::Component)
public:
    engine::AudioSource* source();
    void Update() override;

private:
    engine::AudioSource* source_ = nullptr;
};

struct AudioData {
    using IsRecord = void;
    std::string clipName;
    engine::AudioClipPtr clip;
    float volume = 1;
    template <typename V>
    void Visit(V&& v) {
        v("clipName", clipName);
        v("clip", clip);
        v("volume", volume);
    }
};

class PeloduSoundManager : public engine::Component {
    PA_TYPE(PeloduSoundManager, engine::Component)
public:
    static constexpr int kStartSources = 10;

    std::vector<AudioData> clipData;
    std::vector<AudioData> musicData;

    // The live manager: the scene's, else made from its template.
    static PeloduSoundManager* Instance();
    static void PlaySound(const std::string& name);
    static void PlayMusic(const std::string& name);
    static void StopMusic();
    static void TogglePauseMusic(bool pause);

    // The clip names played this run, in order (tests read it).
    static std::vector<std::string>& Played();

    engine::AudioSource* musicSource() const { return musicSource_; }
    const std::vector<engine::Handle<AudioSourceCtrl>>& audioSources() const { return audioSources_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Play(const std::string& name);
    void PlayTrack(const std::string& name);
    AudioSourceCtrl* FreeSource();
    AudioSourceCtrl* MakeSource();

    std::vector<engine::Handle<AudioSourceCtrl>> audioSources_;
    engine::AudioSource* musicSource_ = nullptr;
};

}  // namespace blocklight
