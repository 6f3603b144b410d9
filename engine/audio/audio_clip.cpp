/*
 * Builds clips of mono float samples from given data, from a generated tone or from WAV bytes.
 * Tones carry their sample count from the start, so the length is known before the samples exist;
 * ToneData makes them on first read. Short tones are shared through a table under a mutex, while a
 * once-flag in each tone guards its synthesis.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/log/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : AudioClip(std::move(name), std::make_shared<const std::vector<float>>(std::move(samples)), frequency) {}

AudioClip::AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples, int frequency)
    : name_(std::move(name)),
      data_(samples ? std::move(samples) : std::make_shared<const std::vector<float>>()),
      count_(data_->size()),
      frequency_(frequency > 0 ? frequency : kDefaultFrequency) {
    length_ = static_cast<float>(static_cast<double>(count_) / frequency_);
}

AudioClip::AudioClip(std::string name, std::shared_ptr<ToneSamples> tone, size_t count, int frequency)
    : name_(std::move(name)), tone_(std::move(tone)), count_(count), frequency_(frequency) {
    length_ = static_cast<float>(static_cast<double>(count_) / frequency_);
}

// What a tone is made from, and the samples once made. `count` and
// `frequency` are already checked by Tone.
struct AudioClip::ToneSamples {
    float hertz;
    size_t count;
    int frequency;
    // Lets several clips and threads share one tone: the first reader synthesises and the others
    // wait for it to finish.
    std::once_flag made;
    std::vector<float> samples;

    void Synthesise() {
        samples.resize(count);
        // Fades last a hundredth of a second, or half the tone if that is shorter, to avoid clicks
        // at the ends. At 44100 Hz a one-second tone ramps over 441 samples each way.
        const size_t fade = std::min(count / 2, static_cast<size_t>(frequency / 100));
        const double step = 2.0 * 3.14159265358979323846 * hertz / frequency;
        for (size_t i = 0; i < count; ++i) {
            double envelope = 1.0;
            if (fade > 0 && i < fade) envelope = static_cast<double>(i) / fade;
            // count - 1 - i is the distance to the last sample, which therefore gets an envelope
            // of 0. The loop runs for i below count, so the subtraction cannot wrap.
            if (fade > 0 && count - 1 - i < fade)
                envelope = std::min(envelope, static_cast<double>(count - 1 - i) / fade);
            samples[i] =
                static_cast<float>(0.25 * envelope * std::sin(step * static_cast<double>(i)));
        }
    }
};

// Needs a clip built from a tone, since tone_ is dereferenced unchecked.
const std::vector<float>& AudioClip::ToneData() const {
    std::call_once(tone_->made, [this] { tone_->Synthesise(); });
    return tone_->samples;
}

namespace {
struct Tones {
    std::mutex mutex;
    std::map<std::tuple<uint32_t, size_t, int>, std::shared_ptr<AudioClip::ToneSamples>> made;
};
Tones& KeptTones() {
    static Tones tones;
    return tones;
}
}  // namespace

// Clips already handed out hold their own reference and keep their samples; a later request for
// the same tone starts a new set.
void AudioClip::ForgetTones() {
    auto& [mutex, made] = KeptTones();
    std::lock_guard<std::mutex> lock(mutex);
    made.clear();
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float hertz, float seconds,
                                           int frequency) {
    if (frequency <= 0) frequency = kDefaultFrequency;
    // Written as a negation so that NaN also becomes 0.
    if (!(seconds > 0)) seconds = 0;
    seconds = std::min(seconds, 600.0f);  // a bound on what a content typo can allocate
    // The table is keyed by this rounded count, so durations that round to the same number of
    // samples share one tone.
    size_t count = static_cast<size_t>(std::lround(static_cast<double>(seconds) * frequency));
    auto samples = [&] {
        auto tone = std::make_shared<ToneSamples>();
        tone->hertz = hertz;
        tone->count = count;
        tone->frequency = frequency;
        return tone;
    };
    if (seconds > 5.0f) {
        // Long tones are rare: not worth keeping, and made now rather than
        // on a first read that may come on the audio device's thread.
        auto tone = samples();
        // Goes through the flag so that ToneData later finds it set and does not synthesise again.
        std::call_once(tone->made, [&] { tone->Synthesise(); });
        return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(tone), count, frequency));
    }
    // Scenes name the same few short tones again and again: each is
    // synthesised at most once, and every clip of it shares the samples.
    auto& [mutex, made] = KeptTones();
    uint32_t hertzBits;  // keyed by the bits: a NaN orders like any other value
    std::memcpy(&hertzBits, &hertz, sizeof hertzBits);
    std::lock_guard<std::mutex> lock(mutex);
    auto [it, fresh] = made.try_emplace(std::make_tuple(hertzBits, count, frequency));
    // Just the recipe is stored under the lock; the samples are computed later, outside it.
    if (fresh) it->second = samples();
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), it->second, count, frequency));
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::string name,
                                                const std::vector<uint8_t>& bytes) {
    // The upper bound also keeps the size within the int that SDL takes.
    if (bytes.empty() || bytes.size() > (64u << 20)) {
        Log::Warning(Concat("Audio clip ", name, ": no data, or more than 64 MiB"));
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec wavFormat;
    Uint8* raw = nullptr;
    Uint32 rawLength = 0;
    // The 1 makes SDL close rw, also when loading fails, so no path here frees it.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavFormat, &raw, &rawLength)) {
        Log::Warning(Concat("Audio clip ", name, " is not a readable WAV file: ", SDL_GetError()));
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1,
                          kDefaultFrequency) < 0) {
        Log::Warning(Concat("Audio clip ", name,
                            " has a format that cannot be converted: ", SDL_GetError()));
        SDL_FreeWAV(raw);
        return nullptr;
    }
    // SDL converts in place and needs room for len_mult times the input, as intermediate steps can
    // be larger than the result. The product is taken in size_t so it does not wrap at 32 bits.
    std::vector<uint8_t> buffer(static_cast<size_t>(rawLength) * std::max(1, cvt.len_mult));
    std::memcpy(buffer.data(), raw, rawLength);
    SDL_FreeWAV(raw);
    cvt.len = static_cast<int>(rawLength);
    cvt.buf = buffer.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning(Concat("Audio clip ", name, " could not be converted: ", SDL_GetError()));
        return nullptr;
    }
    // len_cvt is the size after conversion; when none was needed the input length stands.
    int converted = cvt.needed ? cvt.len_cvt : cvt.len;
    // Bytes to floats: 1000 frames of 16-bit stereo at the default rate come in as 4000 bytes and
    // leave as 4000 bytes of mono float, so 1000 samples.
    std::vector<float> samples(static_cast<size_t>(converted) / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), kDefaultFrequency);
}

}  // namespace engine
