#pragma once
#include <cstdint>
#include <string>

namespace engine {

// One logged event: three strings and the frame it was logged in.
struct AnalyticsEvent {
    std::string name;
    std::string parameter;
    std::string value;
    int64_t frame = 0;

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace engine
