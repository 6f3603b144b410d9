// The race scene whole: loading, the menu, the search, the countdown and
// races over the track with two computer racers, to the results screen.
#include "tests/games/race/race_scene_fixture.h"

#include <iostream>

#include "engine/core/layer_mask.h"
#include "engine/log/log.h"
#include "engine/physics3d/physics.h"
#include "games/race/moves.h"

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

TEST_F(RaceScene, RacersAndRoadsStandOnTheNamedLayersAndRacersPassThroughEachOther) {
    Open();
    const int racer = engine::LayerMask::NameToLayer("Racer");
    ASSERT_GT(racer, 0);
    PlayerController* player = PlayerController::Instance.Get();
    ASSERT_TRUE(player && player->SelectedCharacter);
    EXPECT_EQ(player->SelectedCharacter->inner()->gameObject()->layer(), racer);
    EXPECT_EQ(player->gameObject()->layer(), engine::LayerMask::NameToLayer("RacerBody"));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(racer, racer));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(racer, 0));
    auto* slide = dynamic_cast<SlideRunAnim*>(player->anim()->MoveOf(MoveType::slideRun));
    ASSERT_TRUE(slide);
    EXPECT_EQ(static_cast<int>(slide->sliderRoadLayer), engine::LayerMask::GetMask("SlideRoad"));
    auto* bounce = dynamic_cast<TrampolineAnim*>(player->anim()->MoveOf(MoveType::trampoline));
    ASSERT_TRUE(bounce);
    EXPECT_EQ(static_cast<int>(bounce->trampolineLayer), engine::LayerMask::GetMask("Default", "Trampoline"));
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
    // Season 1: one computer racer; first of two pays 10.
    EXPECT_EQ(GamePlayManager::Instance->GetActivePlayerCount(), 2);
    EXPECT_EQ(GameManager::Instance->GoldCount(), 60);
    EXPECT_EQ(SeasonManager::CurrentSeason(), 2);
    ExpectNoWarnings();
}

}  // namespace
}  // namespace race::testing

namespace race::testing {
namespace {

TEST_F(RaceScene, AComputerRacerThatFallsWhileWaitingDecidesThePointAnew) {
    Open();
    GamePlayManager::OpponentCount = 1;
    Level level;
    level.levelId = -701;
    level.obstacleIds = {2};  // one hammer with a decision point before it
    GamePlayManager::Instance->InitializeLevel(0, level);
    StartRace();
    AIController* ai = nullptr;
    for (auto& a : GamePlayManager::Instance->GetActiveActors())
        if (auto* c = dynamic_cast<AIController*>(a.Get())) ai = c;
    ASSERT_NE(ai, nullptr);
    ASSERT_TRUE(StepUntil([ai] { return ai->waiting; }, 20)) << Where();
    const engine::Handle<AiDecisionPoint> point = ai->currentPoint;
    ASSERT_TRUE(point);
    ai->Fail({0, 3, 0});
    ASSERT_TRUE(StepUntil([ai] { return ai->IsActive; }, 3));
    harness.Step(2);
    // The old wait ended with its point no longer current: it completed
    // nothing, so the point is handled again on the next run.
    EXPECT_TRUE(ai->completedPoints.empty());
    EXPECT_FALSE(ai->waiting && ai->currentPoint == point && ai->CurrentDistanceInStage > 1.0f);
    ASSERT_TRUE(StepUntil([ai, point] { return ai->currentPoint == point; }, 20)) << Where();
    GamePlayManager::OpponentCount = -1;
}

TEST_F(RaceScene, AStageIdWithNoTemplateIsSkippedAndTheGoldShowsEvenWhenZero) {
    engine::Prefs::SetInt("GoldCount", 0);
    int shown = -1;
    GameManager::GoldCountChanged.Add([&](int gold) { shown = gold; });
    Open();
    EXPECT_EQ(shown, 0);
    Level level;
    level.levelId = -702;
    level.obstacleIds = {1, 99};
    GamePlayManager::Instance->InitializeLevel(0, level);
    EXPECT_EQ(LevelManager::Instance->StageCount(), 3);
    EXPECT_TRUE(harness.Logged("No stage template with id 99; skipped"));
}

}  // namespace
}  // namespace race::testing
