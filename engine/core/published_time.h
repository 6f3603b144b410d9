#pragma once
// A copy of the game clocks that the main thread publishes at the start of
// every frame, for worker threads: they read this, never the world's own
// TimeState (which the main thread writes while they run).
#include <cstdint>
#include <mutex>

#include "engine/core/time_state.h"

namespace engine {

struct TimeSnapshot {
    double time = 0;  // scaled
    double unscaledTime = 0;
    double timeSinceLevelLoad = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
};

class PublishedTime {
public:
    // Main thread.
    void Publish(const TimeState& now);
    // Any thread: one frame's values, never a mix of two.
    TimeSnapshot Read() const;
    double time() const { return Read().time; }

private:
    mutable std::mutex mutex_;
    TimeSnapshot snapshot_;
};

}  // namespace engine
