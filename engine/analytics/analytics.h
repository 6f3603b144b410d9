#pragma once
// What game code calls: events with three strings, on the current world's
// analytics stand-in. Without one installed, events are dropped with a warning.
#include <functional>
#include <string>

namespace engine {

class Analytics {
  public:
    static void LogEvent(const std::string& event, const std::string& parameter,
                         const std::string& value);
    static void Initialize(std::function<void()> onComplete = {});
};

}  // namespace engine
