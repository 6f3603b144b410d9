#pragma once
// How one show of the rewarded video ends when it is watched to the end.
#include "engine/ads/ad_types.h"

namespace engine {

enum class RewardOrder { RewardThenClosed, ClosedThenReward };

struct RewardScript {
    bool reward = true;  // false: closed without a reward even when watched
    RewardOrder order = RewardOrder::RewardThenClosed;
    int framesBetween = 0;    // frames from the first of the two events to the second
    bool noCallback = false;  // the show gives no callback at all
    Reward payout;
};

}  // namespace engine
