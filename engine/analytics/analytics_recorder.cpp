/*
 * Searches the recorded events by a linear scan, so matches come back as copies in logging order
 * and stay usable after the recorder is cleared.
 */
#include "engine/analytics/analytics_recorder.h"

namespace engine {

std::vector<AnalyticsEvent> AnalyticsRecorder::Find(const std::string& name,
                                                    const std::string& parameter,
                                                    const std::string& value) const {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : events_)
        if (e.name == name && (parameter.empty() || e.parameter == parameter) &&
            (value.empty() || e.value == value))
            out.push_back(e);
    return out;
}

}  // namespace engine
