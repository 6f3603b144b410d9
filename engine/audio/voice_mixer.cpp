/*
 * Steps each voice through its clip in seconds and adds one sample per frame to both channels; the
 * sum is clamped last, after all voices are in.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MixVoices(std::vector<AudioSource::Voice>& voices, float* out, int frames, int deviceRate) {
    if (deviceRate <= 0) return;
    for (auto& v : voices) {
        if (!v.clip || v.position < 0) continue;
        const auto& data = v.clip->data();
        const double length = v.clip->length();
        if (data.empty() || length <= 0) {
            v.position = -1;
            continue;
        }
        // Clip seconds per output frame: at rate 1 and 44100 Hz, 1/44100.
        const double step = static_cast<double>(v.rate) / deviceRate;
        const double rate = v.clip->frequency();
        for (int f = 0; f < frames; ++f) {
            if (v.loop) {
                // In a 2 second clip, 2.5 wraps to 0.5.
                v.position = std::fmod(v.position, length);
                if (v.position < 0) v.position += length;
            } else if (v.position >= length || v.position < 0) {
                v.position = -1;
                break;
            }
            // At 0.5 seconds a 22050 Hz clip gives index 11025; the limit keeps a rounded-up
            // position inside the data.
            size_t index = std::min(static_cast<size_t>(v.position * rate), data.size() - 1);
            float sample = std::clamp(data[index] * v.gain, -1.0f, 1.0f);
            out[2 * f] += sample;
            out[2 * f + 1] += sample;
            v.position += step;
        }
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
