#pragma once
// Sums playing voices into an interleaved stereo float buffer, moving each
// voice's position on; pure, so the device thread and tests share it.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_source.h"

namespace engine {

// Adds `frames` stereo frames of every voice into `out` (which the caller
// zeroes); voices that end are marked by a negative position.
void MixVoices(std::vector<AudioSource::Voice>& voices, float* out, int frames, int deviceRate);

}  // namespace engine
