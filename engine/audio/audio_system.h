#pragma once
// The audio of one world: the playing sources, moved on in real time at the
// platform step; the mixers and clips by name; the listener volume; and the
// output the mix goes to (headless until the program opens a device).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/core/frame_phase.h"
#include "engine/core/handle.h"

namespace engine {

class World;
class AudioSource;

class AudioSystem : public FrameSystem {
  public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    static AudioSystem* Of(const World* world);

    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    // A source added here began to play a clip or a one-shot: the frame's
    // passes visit it until it is silent again.
    void NoteAudible(AudioSource* source);

    // content/sounds/NAME.wav, cached; a missing or damaged file gives a
    // 0.25 s tone of that name, so scenes work without sound files.
    AudioClipPtr LoadClip(const std::string& name);
    // The mixer of that name, made on first use.
    AudioMixerPtr Mixer(const std::string& name);

    float listenerVolume() const { return listenerVolume_; }
    void set_listenerVolume(float value);

    // Switches the mix to an SDL device; false (logged) keeps the headless output.
    bool UseDeviceOutput();
    void SetOutput(std::unique_ptr<AudioOutput> output);

    void OnPlatformQueue() override;
    void OnEndOfFrame() override;

  private:
    World& world_;
    // The sources added, in the order they came; the audible ones among
    // them (and a few that fell silent since), in the same order.
    std::vector<Handle<AudioSource>> sources_;
    struct Audible {
        uint64_t order;
        Handle<AudioSource> source;
    };
    std::vector<Audible> audible_;
    uint64_t nextOrder_ = 0;
    std::vector<AudioSource::Voice> voices_;  // the frame's, kept for its capacity
    std::map<std::string, AudioClipPtr> clips_;
    std::map<std::string, AudioMixerPtr> mixers_;
    float listenerVolume_ = 1.0f;
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace engine
