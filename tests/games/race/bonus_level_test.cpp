// The dormant bonus level's crowd: goal slots, sections, the walk to a
// slot, falls and the gold for the runners that arrive.
#include <gtest/gtest.h>

#include "engine/all/install_all.h"
#include "engine/core/world.h"
#include "engine/testing/harness.h"
#include "games/race/anim_controller.h"
#include "games/race/basic_coroutine_handler.h"
#include "games/race/bonus_level.h"
#include "games/race/game_manager.h"
#include "games/race/gameplay_manager.h"
#include "games/race/install.h"
#include "games/race/level_manager.h"
#include "games/race/stage_script.h"
#include "games/race/tuning.h"

namespace race {
namespace {

// Builds a crowd of three runners by hand, without the shipped scene, and drives the
// PositionFinder through the calls that touches and collisions would make. The payments it reports
// are collected in paidFor.
class BonusCrowd : public ::testing::Test {
  protected:
    void SetUp() override {
        // The defaults and singletons are static and outlive a test, so they are reset before
        // anything is installed, and the singletons again in TearDown.
        FirebaseController::ResetDefaults();
        ResetRaceSingletons();
        engine::InstallEngineModules(h.world());
        Install();
        engine::World& w = h.world();
        w.CreateObject("Tasks")->AddComponent<BasicCoroutineHandler>();
        gm = w.CreateObject("GamePlay")->AddComponent<GamePlayManager>();
        // Stores the number of runners paid for at each report, so a test can check both the
        // amount and how often it came.
        gm->onBonusLevelCompleted.Add([this](int n) { paidFor.push_back(n); });
        lm = w.CreateObject("Level")->AddComponent<LevelManager>();
        crowd = w.CreateObject("Crowd");
        finder = w.CreateObject("Finder")->AddComponent<PositionFinder>();
        finder->bonusActors = crowd;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* r = w.CreateObject("Runner" + std::to_string(i), crowd);
            // The runners stand at x = -1, 0 and 1.
            r->transform()->set_position({static_cast<float>(i) - 1, 0, 0});
            r->AddComponent<BonusLevelActor>();
            r->AddComponent<ActorCollision>();
            // A body with an animation controller, so a fall can be told apart.
            engine::GameObject* body = w.CreateObject("Body", r);
            body->AddComponent<AnimController>();
            CharacterBase* cb = body->AddComponent<CharacterBase>();
            BonusLevelActor* actor = r->GetComponent<BonusLevelActor>();
            actor->characters = {cb};
            actor->SelectedCharacter = cb;
            runners.push_back(actor);
        }
        // Lists the runners found under the crowd, so it has to follow the loop that creates them.
        finder->FillPlayers();
        // The goal slots: two, side by side, 3 ahead of the finder.
        finder->points = {ActorPoint({-0.5f, 0, 3}), ActorPoint({0.5f, 0, 3})};
        h.Step();
    }
    void TearDown() override { ResetRaceSingletons(); }

    // A bonus track of `sections` stages, each with a spawn point 10 apart.
    void BuildTrack(int sections) {
        // Call it once per test: it adds the sections to the level and then starts the bonus
        // level, which reads the spawn points from them. Section i stands at z = 10 * i.
        for (int i = 0; i < sections; ++i) {
            engine::GameObject* s = h.world().CreateObject("Section" + std::to_string(i), lm->gameObject());
            s->transform()->set_position({0, 0, 10.0f * static_cast<float>(i)});
            StageScript* stage = s->AddComponent<StageScript>();
            engine::GameObject* spawn = h.world().CreateObject("Spawn", s);
            stage->positionFinders = {spawn->transform()};
            lm->stages.emplace_back(stage);
        }
        Level bonus;
        bonus.levelId = 1200;
        bonus.levelType = LevelType::BonusLevel;
        gm->IsBonusLevel = true;
        finder->OnLevelStart(bonus);
    }
    ActorState State(int i) { return finder->players[static_cast<size_t>(i)].playerState; }

    engine::testing::Harness h;
    GamePlayManager* gm = nullptr;
    LevelManager* lm = nullptr;
    engine::GameObject* crowd = nullptr;
    PositionFinder* finder = nullptr;
    std::vector<BonusLevelActor*> runners;
    std::vector<int> paidFor;
};

TEST_F(BonusCrowd, TheToolsListTheRunnersAndTheirStartSlots) {
    ASSERT_EQ(finder->players.size(), 3u);
    EXPECT_EQ(finder->players[1].actor.Get(), runners[1]);
    EXPECT_NE(finder->players[1].actorCollision.Get(), nullptr);
    // Replaces the two goal slots with one slot for each runner, at the place where it stands; the
    // third is at x = 1.
    finder->FillPoints();
    ASSERT_EQ(finder->points.size(), 3u);
    EXPECT_EQ(finder->points[2].position, (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(PositionFinder::instance.Get(), finder);
}

TEST_F(BonusCrowd, ArrivalsTakeTheFreeSlotsAndTheExtraOneWalksToTheOrigin) {
    BuildTrack(3);
    ASSERT_EQ(finder->spawnPoints.size(), 3u);
    EXPECT_EQ(finder->currentSpawnIndex, 1);
    EXPECT_EQ(finder->GetCurrentStageIndex(), 1);
    // The finder stands at the second section; its slots are there.
    EXPECT_EQ(finder->transform()->position(), (engine::Vector3{0, 0, 10}));
    // Slots are handed out in the order of arrival: runners 0 and 1 take the two at z = 10 + 3 =
    // 13, and runner 2 finds none free.
    for (int i = 0; i < 3; ++i) finder->SetSuccesPlayer(runners[static_cast<size_t>(i)]);
    EXPECT_EQ(finder->players[0].targetPosition, (engine::Vector3{-0.5f, 0, 13}));
    EXPECT_EQ(finder->players[1].targetPosition, (engine::Vector3{0.5f, 0, 13}));
    EXPECT_TRUE(h.Logged("not empty pointt"));
    // The spare slot is the finder's own origin.
    EXPECT_EQ(finder->players[2].targetPosition, (engine::Vector3{0, 0, 10}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(State(i), ActorState::success);
    // A second goal touch changes nothing.
    finder->SetSuccesPlayer(runners[0]);
    EXPECT_EQ(finder->players[0].targetPosition, (engine::Vector3{-0.5f, 0, 13}));
}

TEST_F(BonusCrowd, TheCrowdRunsSectionBySectionAndTheArrivalsArePaid) {
    BuildTrack(3);
    // Holding moves the waiting runners straight ahead.
    const float z0 = runners[0]->transform()->position().z;
    // The touch is repeated every frame, as a held finger does, and forward builds up over the
    // frames.
    for (int i = 0; i < 10; ++i) {
        finder->OnTouchMoved();
        h.Step();
    }
    EXPECT_GT(runners[0]->transform()->position().z, z0);
    EXPECT_GT(finder->forward, 0.3f);
    finder->OnTouchEnded();
    // After the release forward needs some frames to run down to 0.
    h.Step(30);
    EXPECT_FLOAT_EQ(finder->forward, 0);

    // Runner 2 falls; the other two reach the goal of section 1.
    finder->SetDiePlayer(runners[2]->anim());
    EXPECT_EQ(State(2), ActorState::died);
    // A fallen runner stays fallen: the request to move is ignored for it, while runner 0 accepts
    // the same call.
    finder->SetMovingPlayer(runners[2]);
    EXPECT_EQ(State(2), ActorState::died);
    finder->SetMovingPlayer(runners[0]);
    EXPECT_EQ(State(0), ActorState::moving);
    finder->SetSuccesPlayer(runners[0]);
    finder->SetSuccesPlayer(runners[1]);
    // Two arrivals are enough to end the section because the third runner is dead and is not
    // waited for. The cap of 600 frames turns a section that does not end into a failure.
    for (int i = 0; i < 600 && finder->currentSpawnIndex < 2; ++i) h.Step();
    ASSERT_EQ(finder->currentSpawnIndex, 2) << "the section did not end";
    // The last section: the finish waits until nobody is still walking.
    for (int i = 0; i < 600 && !finder->levelComplated; ++i) h.Step();
    ASSERT_TRUE(finder->levelComplated);
    // Reaching the last section sets the survivors back to waiting, so each has to arrive once
    // more before it is paid.
    EXPECT_EQ(State(0), ActorState::waiting);

    finder->SetSuccesPlayer(runners[0]);
    EXPECT_TRUE(paidFor.empty()) << "runner 1 is still on its way";
    finder->SetSuccesPlayer(runners[1]);
    for (int i = 0; i < 600 && State(1) != ActorState::dancing; ++i) h.Step();
    EXPECT_EQ(State(0), ActorState::dancing);
    EXPECT_EQ(State(1), ActorState::dancing);
    // The payment follows the dance after a delay, so the clock runs on before it is checked. It
    // counts the two runners that arrived, not the three that started.
    h.StepSeconds(1.6f);
    ASSERT_FALSE(paidFor.empty());
    EXPECT_EQ(paidFor.front(), 2);
}

TEST_F(BonusCrowd, WhenEveryRunnerFallsTheLevelEndsWithNothing) {
    BuildTrack(2);
    h.ClearLogs();
    // A null body is logged and passed over; no runner falls by it.
    finder->SetDiePlayer(nullptr);
    EXPECT_TRUE(h.Logged("Set Die Player is Null!!!"));
    // The fall starts at the body here, and the finder learns of it from there: no test line marks
    // these runners as dead.
    for (BonusLevelActor* r : runners) r->anim()->AddRagdollForce({0, 0, 1});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(State(i), ActorState::died);
    h.StepSeconds(1.6f);
    // One report, with 0 runners: the level must end once, not once for each fall.
    ASSERT_EQ(paidFor.size(), 1u);
    EXPECT_EQ(paidFor[0], 0);
}

// The level's type is left at its default and no track is built. A request to move then neither
// shifts the runner nor advances the section.
TEST_F(BonusCrowd, OnANormalLevelTheCrowdStaysWhereItIs) {
    Level normal;
    normal.levelId = 101;
    finder->OnLevelStart(normal);
    const engine::Vector3 p = runners[0]->transform()->position();
    finder->SetMovingPlayer(runners[0]);
    h.Step(30);
    EXPECT_EQ(runners[0]->transform()->position(), p);
    EXPECT_EQ(finder->currentSpawnIndex, 0);
}

TEST_F(BonusCrowd, AWalkToASlotTurnsTowardItAndStopsClose) {
    ActorCollision* walker = runners[0]->GetComponent<ActorCollision>();
    const engine::Vector3 target{3, 0, 3};
    // The way from (-1, 0, 0) to (3, 0, 3) is 4 across and 3 ahead, 5 units in all, so the runner
    // has to turn. The walk is asked for anew before each frame, and the loop gives up after 600.
    for (int i = 0; i < 600 && engine::Vector3::Distance(runners[0]->transform()->position(), target) > 0.15f; ++i) {
        walker->MoveToTarget(target);
        h.Step();
    }
    EXPECT_LE(engine::Vector3::Distance(runners[0]->transform()->position(), target), 0.15f);
    EXPECT_GT(walker->forward, 0.9f);
}

}  // namespace
}  // namespace race
