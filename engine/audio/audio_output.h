#pragma once
// Where the mix goes. The headless output plays nothing; positions are kept
// by the sources themselves either way.
#include <vector>

#include "engine/audio/audio_source.h"

namespace engine {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // The voices that play now, with the listener volume applied to gains.
    virtual void Submit(const std::vector<AudioSource::Voice>& voices) = 0;
};

class HeadlessAudioOutput : public AudioOutput {
  public:
    void Submit(const std::vector<AudioSource::Voice>&) override {}
};

}  // namespace engine
