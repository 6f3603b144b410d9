// The race scene whole: loading, the menu, the search, the countdown and
// races over the track with two computer racers, to the results screen.
#include "tests/games/race/race_scene_fixture.h"

#include <iostream>

#include "engine/log/log.h"

namespace race::testing {
namespace {

TEST_F(RaceScene, OpensToTheMenuAfterLoading) {
    Open();
    EXPECT_EQ(Panel(), UiPanelType::MainPanel);
    EXPECT_EQ(GameManager::Instance->GoldCount(), 50);
    ASSERT_TRUE(LevelManager::Instance);
    EXPECT_EQ(LevelManager::Instance->CurrentLevel.levelId, 101);
    ExpectNoWarnings();
}

}  // namespace
}  // namespace race::testing

namespace race::testing {
namespace {

TEST_F(RaceScene, HoldingRunsTheFirstLevelToTheResults) {
    Open();
    StartRace();
    ASSERT_TRUE(GamePlayManager::Instance->isGameStarted);
    const bool done = RunRace(90);
    EXPECT_TRUE(done) << Where();
    std::cerr << Where() << " time " << harness.world().time().time << " gold " << GameManager::Instance->GoldCount() << "\n";
    for (auto& a : GamePlayManager::Instance->GetFinishedPlayers()) std::cerr << a->gameObject()->name() << "\n";
    ExpectNoWarnings();
}

}  // namespace
}  // namespace race::testing
