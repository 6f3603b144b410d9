#pragma once
// The analytics stand-in of one world: an in-memory recorder, an optional
// JSON-lines file flushed at the end of each frame, no network.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/analytics_file_sink.h"
#include "engine/analytics/analytics_recorder.h"
#include "engine/core/frame_phase.h"

namespace engine {

class World;

class AnalyticsSystem : public FrameSystem {
  public:
    explicit AnalyticsSystem(World& world);
    ~AnalyticsSystem() override;

    // The system of a world, or none when analytics is not installed there.
    static AnalyticsSystem* Of(const World* world);

    void LogEvent(const std::string& event, const std::string& parameter, const std::string& value);
    // Completes at the next platform step; it cannot fail.
    void Initialize(std::function<void()> onComplete);
    bool initialized() const { return initialized_; }

    // Where events are appended ("" stops writing); the program passes
    // DATA/analytics.jsonl.
    void SetLogFile(const std::string& path);
    // Echoes each event to the log.
    bool echo = false;

    AnalyticsRecorder& recorder() { return recorder_; }
    void OnEndOfFrame() override;

  private:
    World& world_;
    AnalyticsRecorder recorder_;
    std::unique_ptr<AnalyticsFileSink> file_;
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace engine
