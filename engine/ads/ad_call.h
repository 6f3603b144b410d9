#pragma once
#include <cstdint>
#include <string>

#include "engine/ads/ad_types.h"

namespace engine {

// One call into the SDK, for assertions: "Initialize", "SetTestMode",
// "Load", "Show", "Hide", "Destroy".
struct AdCall {
    std::string call;
    AdKind kind = AdKind::Banner;
    std::string unit;
    AdRequest request;
    int64_t frame = 0;
};

}  // namespace engine
