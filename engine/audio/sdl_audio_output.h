#pragma once
// Plays the mix on the default SDL audio device. The device thread mixes its
// own copy of the voices, refreshed once a frame by Submit.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine {

class SdlAudioOutput : public AudioOutput {
  public:
    // None, logged, when no device opens.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;

    void Submit(const std::vector<AudioSource::Voice>& voices) override;

  private:
    SdlAudioOutput() = default;
    static void Callback(void* self, uint8_t* stream, int length);
    uint32_t device_ = 0;
    int rate_ = 44100;
    std::mutex mutex_;
    std::vector<AudioSource::Voice> voices_;
};

}  // namespace engine
