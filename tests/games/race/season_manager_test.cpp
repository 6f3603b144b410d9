// Seasons: the ladder, the results actions as a table and the results wait,
// including an action left over from an earlier results screen.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "games/race/race_rules.h"
#include "games/race/season_manager.h"
#include "games/race/tuning.h"

namespace race {
namespace {

using A = UserActionOnFinish;

// Checks the season ladder without a scene. A test stores a season and stage, OnGameFinished sets
// the outcome and opens the wait for the player, and ProcessUserAction acts on the choice and
// closes the wait if the action leaves the results screen. That order matters: an action with no
// wait open returns false and changes nothing. Handlers count the events, so a double raise shows
// as well as a missing one. The manager is a singleton, which the fixture clears before and after
// each test. The gold and race-count rules are plain functions and are tested without the fixture.
class Seasons : public ::testing::Test {
  protected:
    void SetUp() override {
        // Some tests change the static switches here and do not put them back, so each test starts
        // from the defaults.
        FirebaseController::ResetDefaults();
        SeasonManager::Clear();
    }
    void TearDown() override { SeasonManager::Clear(); }
    SeasonManager& S() { return SeasonManager::Instance(); }
    // As a member it is built before SetUp and destroyed after TearDown, so it is alive during
    // both calls to Clear().
    engine::testing::Harness h;
};

TEST(RaceRules, GoldAndRacesPerSeason) {
    struct Row { int rank, total, gold; };
    // The pay is 10 for each racer beaten: first of three beats two and gets 20, while first of
    // one beats nobody and gets 0.
    for (const Row& r : {Row{1, 3, 20}, Row{2, 3, 10}, Row{3, 3, 0}, Row{1, 2, 10}, Row{2, 2, 0}, Row{1, 1, 0}})
        EXPECT_EQ(GetEarnedGoldCountForRank(r.rank, r.total), r.gold) << r.rank << " of " << r.total;
    const std::vector<int> builtIn{3, 10000};
    EXPECT_EQ(GetWinCount(builtIn, 1), 1);
    EXPECT_EQ(GetWinCount(builtIn, 2), 1);
    EXPECT_EQ(GetWinCount(builtIn, 3), 2);
    EXPECT_EQ(GetWinCount(builtIn, 9999), 2);
    // Each entry is a season at which the race count switches between 1 and 2, starting from 1.
    // With {3, 5, 8}, seasons 1 and 2 take one race, 3 and 4 take two, 5 to 7 take one, and 8
    // onwards take two.
    const std::vector<int> three{3, 5, 8};
    EXPECT_EQ(GetWinCount(three, 4), 2);
    EXPECT_EQ(GetWinCount(three, 6), 1);
    EXPECT_EQ(GetWinCount(three, 9), 2);
    // With no switch points the count is 2, not the 1 that a list starts with.
    EXPECT_EQ(GetWinCount({}, 1), 2);
}

// Surplus stages are paid off season by season. Stage 5 in season 3 uses two races and leaves 3
// for season 4, which uses two more and leaves 1 for season 5. That is fewer than season 5 needs,
// so it stops there with two completions raised.
TEST_F(Seasons, AStoredStageBeyondTheSeasonAdvancesSeasonsAtLoad) {
    SeasonManager::SetCurrentSeason(3);
    SeasonManager::SetCurrentStage(5);
    int completed = 0;
    S().OnSeasonCompleted.Add([&](int) { ++completed; });
    S().OnGameLoaded();
    EXPECT_EQ(SeasonManager::CurrentSeason(), 5);
    EXPECT_EQ(SeasonManager::CurrentStage(), 1);
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(S().ShouldGoBonusLevel());
}

// One race's end and the player's action, as a table.
struct ActionRow {
    const char* name;
    int season, stage;          // before the race
    int rank, racers;
    A action;
    // Serves twice: it is passed to ProcessUserAction and is also the result expected back.
    bool leaves;                // the action leaves the results screen
    int season2, stage2;        // after the action
    GameFinishState state;
    int seasonCompletedRaised, failedRaised;
};

TEST_F(Seasons, TheResultsActions) {
    // Season 3 takes two races, and only last place fails. Second of three therefore goes on to
    // stage 1, while second of two fails: Exit then drops the stage to 0 and raises the failure,
    // and TryAgain keeps stage 1 and raises nothing.
    const ActionRow rows[] = {
        {"season 1 won, next", 1, 0, 1, 2, A::CompleteSeason, true, 2, 0, GameFinishState::SeasonCompleted, 1, 0},
        {"season 1 won, exit completes too", 1, 0, 1, 2, A::Exit, true, 2, 0, GameFinishState::SeasonCompleted, 1, 0},
        {"season 3 first race second of three", 3, 0, 2, 3, A::NextLevel, true, 3, 1, GameFinishState::LevelCompleted, 0, 0},
        {"season 3 second race last, exit", 3, 1, 2, 2, A::Exit, true, 3, 0, GameFinishState::Failed, 0, 1},
        {"season 3 second race last, retry", 3, 1, 2, 2, A::TryAgain, true, 3, 1, GameFinishState::Failed, 0, 0},
        {"video retry not paid keeps the wait", 3, 1, 2, 2, A::TryAgain, false, 3, 1, GameFinishState::Failed, 0, 0},
    };
    for (const ActionRow& r : rows) {
        // The handlers below capture this row's counters by reference, so those of the row before
        // must be gone before another event is raised.
        SeasonManager::Clear();
        SeasonManager::SetCurrentSeason(r.season);
        SeasonManager::SetCurrentStage(r.stage);
        int completed = 0, failed = 0;
        S().OnSeasonCompleted.Add([&](int) { ++completed; });
        S().OnSeasonFailed.Add([&](int) { ++failed; });
        // Stays at -1 when the hook is not called. A level is recorded when its race completes the
        // season, not after a race in the middle of one.
        int recorded = -1;
        S().addCompletedLevel = [&](int id) { recorded = id; };
        S().OnGameFinished(Level{101, {1}, LevelType::NormalLevel}, r.rank, r.racers);
        EXPECT_EQ(S().gameFinishState, r.state) << r.name;
        EXPECT_TRUE(S().IsWaitingForUserAction()) << r.name;
        EXPECT_EQ(S().ProcessUserAction(r.action, r.leaves), r.leaves) << r.name;
        EXPECT_EQ(S().IsWaitingForUserAction(), !r.leaves) << r.name;
        EXPECT_EQ(SeasonManager::CurrentSeason(), r.season2) << r.name;
        EXPECT_EQ(SeasonManager::CurrentStage(), r.stage2) << r.name;
        EXPECT_EQ(completed, r.seasonCompletedRaised) << r.name;
        EXPECT_EQ(failed, r.failedRaised) << r.name;
        EXPECT_EQ(recorded, r.state == GameFinishState::SeasonCompleted ? 101 : -1) << r.name;
    }
}

// An unpaid retry returns false and leaves the wait open, so the player can still choose Exit. The
// failure belongs to the exit alone and is raised once for both actions.
TEST_F(Seasons, AfterAnUnpaidVideoRetryExitStillFailsTheSeasonOnce) {
    SeasonManager::SetCurrentSeason(3);
    SeasonManager::SetCurrentStage(1);
    int failed = 0;
    S().OnSeasonFailed.Add([&](int) { ++failed; });
    S().OnGameFinished(Level{101, {1}, LevelType::NormalLevel}, 2, 2);
    EXPECT_FALSE(S().ProcessUserAction(A::TryAgain, false));
    EXPECT_TRUE(S().ProcessUserAction(A::Exit, true));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(SeasonManager::CurrentStage(), 0);
    // A stale action with no results screen waiting changes nothing: the
    // next race's results are not decided by it.
    EXPECT_FALSE(S().ProcessUserAction(A::Exit, true));
    EXPECT_EQ(failed, 1);
    // The exit dropped the stage to 0. It is set to 1 again so that the coming win is the second
    // of season 3's two races and completes the season.
    SeasonManager::SetCurrentStage(1);
    S().OnGameFinished(Level{101, {1}, LevelType::NormalLevel}, 1, 2);
    EXPECT_EQ(S().gameFinishState, GameFinishState::SeasonCompleted);
    EXPECT_TRUE(S().IsWaitingForUserAction());
}

TEST_F(Seasons, WithoutTheRewardedStatusLeavingKeepsTheStage) {
    FirebaseController::SeasonRewardedStatus = false;
    SeasonManager::SetCurrentSeason(3);
    SeasonManager::SetCurrentStage(1);
    S().OnGameFinished(Level{101, {1}, LevelType::NormalLevel}, 2, 2);
    S().ProcessUserAction(A::Exit, true);
    // With the status on, the same loss and exit drop the stage to 0, as a row of the table above
    // shows.
    EXPECT_EQ(SeasonManager::CurrentStage(), 1);
}

TEST_F(Seasons, TheDormantBonusRuleNeedsAFrequency) {
    FirebaseController::BonusLevelOn = true;
    SeasonManager::SetCurrentSeason(3);
    EXPECT_FALSE(S().ShouldGoBonusLevel());  // frequency 0: never, and no endless search
    S().bonusLevelFrequency = 2;
    EXPECT_TRUE(S().ShouldGoBonusLevel());
    S().OnGameLoaded();
    EXPECT_FALSE(FirebaseController::BonusLevelOn);
    // The frequency is still 2 here, so the answer is false because loading has turned the switch
    // off.
    EXPECT_FALSE(S().ShouldGoBonusLevel());
}

}  // namespace
}  // namespace race
