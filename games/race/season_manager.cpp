/*
 * Moves the player along the ladder of seasons, with the season and stage kept in Prefs and the
 * rest held in a single lazily made object. A finished race goes through OnGameFinished, which
 * updates the progress, stores a handler for the player's choice and then tells the listeners.
 * ProcessUserAction later runs that handler once, and only then is the season's completion or
 * failure announced. OnGameLoaded brings stored progress back into range before play.
 */
#include "games/race/season_manager.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "games/race/tuning.h"

namespace race {

SeasonManager& SeasonManager::Instance() {
    if (!instance_) instance_ = std::make_unique<SeasonManager>();
    return *instance_;
}

int SeasonManager::CurrentSeason() { return engine::Prefs::GetInt(PlayerPrefKeys::CurrentSeason, 1); }
void SeasonManager::SetCurrentSeason(int v) { engine::Prefs::SetInt(PlayerPrefKeys::CurrentSeason, v); }
int SeasonManager::CurrentStage() { return engine::Prefs::GetInt(PlayerPrefKeys::CurrentStage, 0); }
void SeasonManager::SetCurrentStage(int v) { engine::Prefs::SetInt(PlayerPrefKeys::CurrentStage, v); }
int SeasonManager::LastPlayedBonusLevelSeason() {
    return engine::Prefs::GetInt(PlayerPrefKeys::LastPlayedBonusLevelSeason, 0);
}
void SeasonManager::SetLastPlayedBonusLevelSeason(int v) {
    engine::Prefs::SetInt(PlayerPrefKeys::LastPlayedBonusLevelSeason, v);
}

// The floor of 1 matters to OnGameLoaded: its loop subtracts this count, and a count of 0 would
// never bring the stage down.
int SeasonManager::StageCountInCurrentSeason() const {
    const int season = CurrentSeason();
    const int count = winCountForSeason ? winCountForSeason(season) : GetWinCount({3, 10000}, season);
    return std::max(1, count);
}

void SeasonManager::OnGameLoaded() {
    while (CurrentStage() >= StageCountInCurrentSeason()) {
        // The stage is reduced before the season moves on, because the count depends on the
        // current season. With needs of 3 and then 4, season 1 at stage 5 becomes season 2 at
        // stage 2, and the loop ends.
        SetCurrentStage(CurrentStage() - StageCountInCurrentSeason());
        SetCurrentSeason(CurrentSeason() + 1);
        FinishSeason();
    }
    bonusLevels.clear();
    FirebaseController::BonusLevelOn = false;
}

void SeasonManager::CompleteStage() {
    SetCurrentStage(CurrentStage() + 1);
    OnStageCompleted.Raise(CurrentStage());
}

void SeasonManager::FailSeason() {
    if (FirebaseController::SeasonRewardedStatus) SetCurrentStage(0);
    OnSeasonFailed.Raise(CurrentSeason());
}

void SeasonManager::OnGameFinished(const Level& level, int rank, int activeCount) {
    std::function<void(UserActionOnFinish)> handler;
    if (rank < activeCount) {
        CompleteStage();
        // CompleteStage has already raised the stage, so with 3 races needed the third success
        // gives 3 >= 3 and closes the season. Its listeners see that 3 before the stage returns to
        // 0.
        if (CurrentStage() >= StageCountInCurrentSeason()) {
            gameFinishState = GameFinishState::SeasonCompleted;
            if (addCompletedLevel) addCompletedLevel(level.levelId);
            // Progress is stored at once, while OnSeasonCompleted waits for the player's action
            // and so carries the number of the new season.
            SetCurrentSeason(CurrentSeason() + 1);
            SetCurrentStage(0);
        } else {
            gameFinishState = GameFinishState::LevelCompleted;
        }
        handler = [this](UserActionOnFinish action) {
            if (gameFinishState == GameFinishState::SeasonCompleted &&
                (action == UserActionOnFinish::CompleteSeason || action == UserActionOnFinish::Exit))
                FinishSeason();
        };
    } else {
        gameFinishState = GameFinishState::Failed;
        handler = [this](UserActionOnFinish action) {
            if (action == UserActionOnFinish::Exit) FailSeason();
        };
    }
    // The wait is set before the event, so a listener already finds it pending.
    WaitForUserAction(std::move(handler));
    OnGameFinishProcessed.Raise(level, rank);
}

void SeasonManager::OnBonusLevelFinished(int) {
    WaitForUserAction([](UserActionOnFinish) {});
}

bool SeasonManager::ShouldGoBonusLevel() const {
    if (!FirebaseController::BonusLevelOn) return false;
    if (RestartBonusLevel) return true;
    // With no frequency the search for the next bonus season would not end.
    if (bonusLevelFrequency <= 0) return false;
    const int last = LastPlayedBonusLevelSeason();
    int next = -1;
    // The first entry not below last wins, so the list must be in ascending order. With {2, 5},
    // frequency 3 and last 6, no entry fits: 5 steps to 8, and the bonus comes at stage 0 of
    // season 9.
    for (int s : bonusLevels)
        if (s >= last) {
            next = s;
            break;
        }
    if (next == -1) {
        next = bonusLevels.empty() ? 0 : bonusLevels.back();
        do next += bonusLevelFrequency;
        while (next < last);
    }
    const int season = CurrentSeason();
    return CurrentStage() == 0 && season > last && season >= 2 && season == next + 1;
}

void SeasonManager::WaitForUserAction(std::function<void(UserActionOnFinish)> callback) {
    pending_ = std::move(callback);
}

bool SeasonManager::ProcessUserAction(UserActionOnFinish action, bool leavesResults) {
    if (action == UserActionOnFinish::Nothing || !pending_) return false;
    if (!leavesResults) return false;
    // The handler is moved out and the slot emptied before the call, so a new wait set by the
    // handler survives.
    auto handler = std::move(pending_);
    pending_ = nullptr;
    handler(action);
    return true;
}

}  // namespace race

