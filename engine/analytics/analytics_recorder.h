#pragma once
// Every event of the run in the order it was logged, for tests and the
// scenario runner's `expect event`.
#include <string>
#include <vector>

#include "engine/analytics/analytics_event.h"

namespace engine {

class AnalyticsRecorder {
  public:
    void Record(AnalyticsEvent event) { events_.push_back(std::move(event)); }
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // Events with this name; an empty parameter or value matches any.
    std::vector<AnalyticsEvent> Find(const std::string& name, const std::string& parameter = "",
                                     const std::string& value = "") const;
    bool Contains(const std::string& name, const std::string& parameter = "",
                  const std::string& value = "") const {
        return !Find(name, parameter, value).empty();
    }
    void Clear() { events_.clear(); }

  private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
