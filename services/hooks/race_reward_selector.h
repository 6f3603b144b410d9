#pragma once
// The race's reward selector: 1 pays 100 gold, anything else replays the
// level. Shared because the snake game writes it too.
#include <cstdint>

namespace services {

struct RaceRewardSelector {
    static inline int32_t _indexVideoReward = 0;
};

}  // namespace services
