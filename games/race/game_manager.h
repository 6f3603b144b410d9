#pragma once
#include <memory>
// The root of the race scene: starts the race once the loading panel has
// run, owns the level catalogue, the gold and the nickname, the results
// action the player chose, the frame-rate quality switch and the hooks by
// which the hub's rewarded video pays into the race.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "games/race/level_catalogue.h"
#include "games/race/level_data.h"
#include "games/race/race_rules.h"
#include "services/hooks/game_hooks.h"
#include "services/hooks/race_reward_selector.h"

namespace engine {
class Light;
}

namespace race {

using FrameEventHandler = engine::Event<>;

class GameManager : public engine::Component, public services::RaceRewardHook {
    PA_TYPE(GameManager, engine::Component)
public:
    static engine::Handle<GameManager> Instance;
    static inline int32_t& _indexVideoReward = services::RaceRewardSelector::_indexVideoReward;
    static inline int _indexActiveAds = 0;
    static engine::Event<> OnGameInitialized;
    static engine::Event<int> GoldCountChanged;

    // Scene values.
    std::shared_ptr<LevelData> levelData;  // the generated levels
    bool devMode = false;
    engine::Handle<engine::Light> lightSource;
    engine::Handle<engine::Light> lightSourceForBonus;
    engine::Handle<engine::GameObject> NativeAds;

    bool isSetDynamicSettings = false;
    bool ShowWater = true;
    FrameEventHandler onUpdate, onLateUpdate, onFixedUpdate;
    float _defaultFixedDeltaTime = 0.02f;
    std::vector<int> LevelWinPoints;
    UserActionOnFinish userActionOnFinish = UserActionOnFinish::Nothing;
    LevelCatalogue catalogue;

    void LoadingFinished() { InitGame(); }
    static bool DEVELOPMENT_MODE() { return false; }
    void InitGame();

    int GoldCount() const { return _goldCount; }
    void SetGoldCount(int value);
    std::string Nickname() const;
    void SetNickname(const std::string& value);
    static int IsFPSCalculated();

    int GetWinCount(int season) const { return race::GetWinCount(LevelWinPoints, season); }
    static int GetEarnedGoldCountForRank(int rank, int total) {
        return race::GetEarnedGoldCountForRank(rank, total);
    }

    std::optional<Level> GetCurrentLevelData() const { return catalogue.GetCurrentLevelData(); }
    std::optional<Level> GetLevelWithID(int id) const { return catalogue.GetLevelWithID(id); }
    void AddLevelToCompletedLevels(int levelId);

    UserActionOnFinish GetUserActionOnFinish() const { return userActionOnFinish; }
    void SetUserActionOnFinish(UserActionOnFinish action);
    void SetUserActionOnFinishInt(int action) { SetUserActionOnFinish(static_cast<UserActionOnFinish>(action)); }
    // The results screen begins: an action left over from an earlier screen
    // must not be taken for this one.
    void ClearStaleUserAction() { userActionOnFinish = UserActionOnFinish::Nothing; }

    void VideoReWard() override;
    void AddGold(int amount) override { SetGoldCount(GoldCount() + amount); }
    void SetDynamicSettings(int value);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RebuildCurrentLevel();
    engine::Task DisapleNativeAds();
    int _goldCount = 0;
    bool actionLeavesResults_ = true;
};

// The back-to-hub reset of the race's singletons and events, in order.
void ResetRaceSingletons();

}  // namespace race
