#pragma once
#include <cstdint>

namespace engine {

// The frame clocks. Scaled clocks stop at time scale 0; unscaled ones do not.
struct TimeState {
    double time = 0;                // scaled, since start; fixedTime inside a fixed step
    double unscaledTime = 0;        // real time since start-up
    double timeSinceLevelLoad = 0;  // scaled, reset at each scene load
    double fixedTime = 0;
    float deltaTime = 0;            // scaled; fixedDeltaTime inside a fixed step
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    double accumulator = 0;
    double frameTime = 0;  // scaled time at the start of the frame
    float frameDeltaTime = 0;
};

}  // namespace engine
