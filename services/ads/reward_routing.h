#pragma once
// Where a rewarded video pays out, by the hub's game index. Every branch
// reaches its game only while that game is live; an absent game is logged
// and nothing happens.
namespace services {

// A granted reward: the game's own reward, or the unlock of hub entry -index.
void RouteReward(int gameIndex);
// A video closed without the reward.
void RouteRewardFailure(int gameIndex);

}  // namespace services
