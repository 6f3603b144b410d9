/*
 * Shares one locked list of voices between two threads: Submit replaces it, while the device
 * thread mixes it in Callback and moves its positions on. Open returns null when there is no
 * subsystem or device, and the caller then has no output to submit to.
 */
#include "engine/audio/sdl_audio_output.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/audio/voice_mixer.h"
#include "engine/log/log.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Concat("Audio: no audio subsystem (", SDL_GetError(), "); playing silently"));
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = output.get();
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (output->device_ == 0) {
        Log::Warning(Concat("Audio: no output device (", SDL_GetError(), "); playing silently"));
        // The destructor does nothing while the device is 0, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->rate_ = have.freq;
    // SDL opens a device paused, so the callback first runs after the rate is stored.
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) {
        // Closing comes first because it stops the device thread, which uses the mutex and the
        // voices.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int length) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    std::memset(stream, 0, static_cast<size_t>(length));
    std::lock_guard<std::mutex> lock(output->mutex_);
    // A stereo frame is two floats, 8 bytes, so 8192 bytes make 1024 frames.
    MixVoices(output->voices_, reinterpret_cast<float*>(stream),
              length / static_cast<int>(2 * sizeof(float)), output->rate_);
}

void SdlAudioOutput::Submit(const std::vector<AudioSource::Voice>& voices) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<AudioSource::Voice> next;
    next.reserve(voices.size());
    for (const auto& v : voices) {
        // With the device at 1.10 and the source at 1.00 the gap is under 0.25, so 1.10 stays; a
        // source at 3.00 wins.
        AudioSource::Voice merged = v;
        // A voice the device already plays keeps its own position unless the
        // source jumped (a seek), so playback does not stutter once a frame.
        for (const auto& old : voices_)
            if (old.id == v.id && old.position >= 0 &&
                std::fabs(old.position - v.position) < 0.25) {
                merged.position = old.position;
                break;
            }
        next.push_back(std::move(merged));
    }
    voices_.swap(next);
}

}  // namespace engine
