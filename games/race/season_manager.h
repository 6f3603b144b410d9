#pragma once
// The ladder of seasons: the current season, the races completed in it, the
// reaction to each race's end and the wait for the player's results action.
// A plain object made on first use; the way back to the hub drops it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/events.h"
#include "games/race/level.h"
#include "games/race/race_rules.h"

namespace race {

enum class GameFinishState { Failed = 0, LevelCompleted = 1, SeasonCompleted = 2 };

class SeasonManager {
public:
    static SeasonManager& Instance();
    static void Clear() { instance_.reset(); }

    engine::Event<int> OnSeasonCompleted;
    engine::Event<int> OnStageCompleted;
    engine::Event<int> OnSeasonFailed;
    engine::Event<Level, int> OnGameFinishProcessed;

    GameFinishState gameFinishState = GameFinishState::Failed;
    std::vector<int> bonusLevels;
    int bonusLevelFrequency = 0;
    bool RestartBonusLevel = false;

    // Supplied by the race root: races needed per season, and the record of
    // a completed catalogue level.
    std::function<int(int)> winCountForSeason;
    std::function<void(int)> addCompletedLevel;

    static int CurrentSeason();
    static void SetCurrentSeason(int value);
    static int CurrentStage();
    static void SetCurrentStage(int value);
    static int LastPlayedBonusLevelSeason();
    static void SetLastPlayedBonusLevelSeason(int value);
    int StageCountInCurrentSeason() const;

    void OnGameLoaded();
    // rank counts from 1; activeCount is the number of racers of the race.
    void OnGameFinished(const Level& level, int rank, int activeCount);
    void OnBonusLevelFinished(int completedActorCount);
    void FinishSeason() { OnSeasonCompleted.Raise(CurrentSeason()); }
    void FailSeason();
    void CompleteStage();
    bool ShouldGoBonusLevel() const;

    // The results wait. It stays pending until an action that leaves the
    // results screen arrives; an action with no wait pending is stale and
    // changes nothing.
    void WaitForUserAction(std::function<void(UserActionOnFinish)> callback);
    bool IsWaitingForUserAction() const { return static_cast<bool>(pending_); }
    // Returns whether the wait ended.
    bool ProcessUserAction(UserActionOnFinish action, bool leavesResults);

private:
    static inline std::unique_ptr<SeasonManager> instance_;
    std::function<void(UserActionOnFinish)> pending_;
};

}  // namespace race
