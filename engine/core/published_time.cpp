/*
 * Builds the snapshot before taking the mutex, so each side holds the lock only for one struct
 * copy and a reader gets a single publish whole.
 */
#include "engine/core/published_time.h"

namespace engine {

void PublishedTime::Publish(const TimeState& now) {
    TimeSnapshot s;
    s.time = now.time;
    s.unscaledTime = now.unscaledTime;
    s.timeSinceLevelLoad = now.timeSinceLevelLoad;
    s.deltaTime = now.deltaTime;
    s.unscaledDeltaTime = now.unscaledDeltaTime;
    s.timeScale = now.timeScale;
    s.frameCount = now.frameCount;
    std::lock_guard<std::mutex> lock(mutex_);
    snapshot_ = s;
}

TimeSnapshot PublishedTime::Read() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return snapshot_;
}

}  // namespace engine
