// The race scene whole: loading, the menu, the search, the countdown and
// races over the track with two computer racers, to the results screen.
#include "tests/games/race/race_scene_fixture.h"

#include "engine/log/log.h"

namespace race::testing {
namespace {

TEST_F(RaceScene, OpensToTheMenuAfterLoading) {
    Open();
    EXPECT_EQ(Panel(), UiPanelType::MainPanel);
    EXPECT_EQ(GameManager::Instance->GoldCount(), 50);
    ASSERT_TRUE(LevelManager::Instance);
    EXPECT_EQ(LevelManager::Instance->CurrentLevel.levelId, 101);
    for (const auto& r : harness.logs())
        if (r.level != engine::LogLevel::Info) ADD_FAILURE() << r.message;
}

}  // namespace
}  // namespace race::testing
