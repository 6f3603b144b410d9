#pragma once
// Plays clips. Playback runs in real time times pitch, whatever the time
// scale; a source that is deactivated or disabled stops, and one with
// playOnAwake starts whenever it becomes active and enabled.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/object.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
    PA_TYPE(AudioSource, Component)
  public:
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    AudioMixerGroupPtr outputAudioMixerGroup;  // none: the default output

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip once on top of whatever plays, at volume x volumeScale.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    // True while the clip or a one-shot is playing (not while paused).
    bool isPlaying() const;
    // Playback position of the clip, in seconds.
    float time() const { return static_cast<float>(time_); }
    void set_time(float seconds);

    // Neither the clip nor a one-shot is playing (paused or not): advancing
    // moves nothing and no voice is heard. Inline: the audio system asks
    // for every source twice a frame.
    bool silent() const { return !playing_ && oneShots_.empty(); }
    // Some source in any world is not silent. When none is, the audio
    // system has nothing to advance or mix.
    static bool anyAudible() { return audible_ > 0; }
    // The audio system moves playback on by real seconds.
    void Advance(double realSeconds);
    // What the output mixes: the clip, then each one-shot.
    struct Voice {
        uint64_t id;
        AudioClipPtr clip;
        double position;  // seconds
        float rate;       // pitch
        float gain;       // linear, before the listener volume
        bool loop;
    };
    void CollectVoices(std::vector<Voice>& out) const;

    void OnEnable() override;
    void OnDisable() override;
    ~AudioSource() override;

  private:
    float GroupGain() const { return outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.0f; }
    struct OneShot {
        uint64_t id;
        AudioClipPtr clip;
        double position;
        float volumeScale;
    };
    double time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    uint64_t voiceId_ = 0;
    std::vector<OneShot> oneShots_;
    // Keeps the count of sources that are not silent in step with this
    // one; called after every change of what plays.
    void NoteAudible();
    bool counted_ = false;
    // The system this source was added to and its place in that system's order.
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
    uint64_t order_ = 0;
    static inline int audible_ = 0;
};

}  // namespace engine
