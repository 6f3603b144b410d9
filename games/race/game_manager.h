#pragma once
// The race's game root, as far as the hub uses it so far: the reward
// routing pays gold or replays the level, and the way back to the hub
// clears the race's singletons.
#include <cstdint>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "services/hooks/game_hooks.h"
#include "services/hooks/race_reward_selector.h"

namespace race {

class GameManager : public engine::Component, public services::RaceRewardHook {
    PA_TYPE(GameManager, engine::Component)
public:
    static engine::Handle<GameManager> Instance;
    static inline int32_t& _indexVideoReward = services::RaceRewardSelector::_indexVideoReward;
    static engine::Event<> OnGameInitialized;
    engine::Event<int> GoldCountChanged;

    // Stored under "GoldCount"; every change raises GoldCountChanged.
    int GoldCount() const;
    void SetGoldCount(int value);
    void VideoReWard() override;
    void AddGold(int amount) override { SetGoldCount(GoldCount() + amount); }

    void Awake() override;
    void OnDestroy() override;
};

// The back-to-hub reset of the race's singletons, in order.
void ResetRaceSingletons();
void Install();

}  // namespace race
