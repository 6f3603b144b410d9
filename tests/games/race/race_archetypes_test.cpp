// A whole race headless on each stage archetype, and one over the test
// track of every template in order: the player held by script (with taps
// on swing sections), two computer racers, from the countdown to the
// results; every racer finishes or is back up, and none falls through.
#include <iostream>
#include <map>

#include "tests/games/race/race_scene_fixture.h"

#include "games/race/moves.h"

namespace race::testing {
namespace {

// Under the sanitizers a race runs ten times slower: the sanitized suite
// races the archetypes whose moves use the most machinery, and leaves the
// rest and the long test track to the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct ArchetypeCase {
    const char* name;
    std::vector<int> stages;
};

class RaceArchetypes : public RaceScene, public ::testing::WithParamInterface<ArchetypeCase> {
  protected:
    // Holds, and on swing sections taps again twice a second.
    bool Race(float seconds) {
        std::map<std::string, float> lowest;
        auto watch = [&] {
            for (auto& a : GamePlayManager::Instance->GetActiveActors()) {
                if (!a) continue;
                float& low = lowest.try_emplace(a->gameObject()->name(), 1e9f).first->second;
                low = std::min(low, a->transform()->position().y);
                if (CharacterBase* body = a->SelectedCharacter.Get())
                    if (AnimController* anim = body->animController.Get(); anim && anim->pelvis)
                        low = std::min(low, anim->pelvis->transform()->position().y);
            }
        };
        float t = 0, lastTap = 0;
        bool down = false;
        while (t < seconds && Panel() != UiPanelType::LevelCompleted) {
            PlayerController* p = PlayerController::Instance.Get();
            const bool swing = p && p->CurrentSectionMove() == MoveType::swing;
            bool want = true;
            if (swing && t - lastTap > 0.3f) {
                // Jump on when the bar is at the near edge, off at the far one.
                SwingAnim* move = p->anim() ? dynamic_cast<SwingAnim*>(p->anim()->currentAnim.Get()) : nullptr;
                const float at = p->CurrentStage() ? p->CurrentStage()->GetCurrentAnimTime() : 0;
                const bool near = at >= 0 && at < 0.08f;
                const bool far = at > 0.93f || at < -0.95f;
                if (move && move->isReady &&
                    ((move->swingState == SwingState::Waiting && near) || (move->swingState == SwingState::OnSwing && far))) {
                    want = false;
                    lastTap = t;
                }
            }
            if (want != down) Press(want);
            down = want;
            harness.Step();
            watch();
            t += harness.dt;
        }
        if (down) Press(false);
        for (auto& [name, low] : lowest) EXPECT_GT(low, -12.0f) << name << " fell through the world";
        return Panel() == UiPanelType::LevelCompleted;
    }
};

TEST_P(RaceArchetypes, RacesToTheResults) {
    const std::string name = GetParam().name;
    if (kSanitized && name != "hammer" && name != "swing" && name != "trampoline" && name != "falling_road")
        GTEST_SKIP() << "raced in the normal build";
    Open();
    GamePlayManager::OpponentCount = 2;
    Level level;
    level.levelId = -700;
    level.obstacleIds = GetParam().stages;
    GamePlayManager::Instance->InitializeLevel(0, level);
    ASSERT_EQ(LevelManager::Instance->StageCount(), static_cast<int>(GetParam().stages.size()) + 2);
    StartRace();
    ASSERT_TRUE(GamePlayManager::Instance->isGameStarted);
    ASSERT_EQ(GamePlayManager::Instance->GetActivePlayerCount(), 3);
    const bool done = Race(150);
    EXPECT_TRUE(done) << Where();
    // Every racer has finished, or is running, or lies down with its
    // respawn due within the respawn delay.
    for (auto& a : GamePlayManager::Instance->GetActiveActors()) {
        if (a->IsLevelCompleted || a->IsActive) continue;
        EXPECT_TRUE(StepUntil([&a] { return a->IsActive || a->IsLevelCompleted; }, 1.5f)) << a->gameObject()->name();
    }
    ExpectNoWarnings();
    GamePlayManager::OpponentCount = -1;
}

TEST_F(RaceArchetypes, TheTestTrackOfEveryTemplateInOrder) {
    if (kSanitized) GTEST_SKIP() << "raced in the normal build";
    Open();
    GamePlayManager::OpponentCount = 2;
    GameManager::Instance->levelData = nullptr;  // no level data: the test track
    Level any;
    any.levelId = -3;
    GamePlayManager::Instance->InitializeLevel(0, any);
    ASSERT_EQ(LevelManager::Instance->CurrentLevel.levelType, LevelType::TestLevel);
    ASSERT_EQ(LevelManager::Instance->StageCount(), 33 + 2);
    StartRace();
    const bool done = Race(900);
    EXPECT_TRUE(done) << Where();
    EXPECT_TRUE(PlayerController::Instance->IsLevelCompleted) << Where();
    ExpectNoWarnings();
    GamePlayManager::OpponentCount = -1;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, RaceArchetypes,
    ::testing::Values(ArchetypeCase{"run", {1}}, ArchetypeCase{"hammer", {2}}, ArchetypeCase{"climb", {3}},
                      ArchetypeCase{"falling_road", {4}}, ArchetypeCase{"turns", {5, 6}},
                      ArchetypeCase{"swing", {7}}, ArchetypeCase{"beam", {8}}, ArchetypeCase{"zipline", {9}},
                      ArchetypeCase{"ramp", {10}}, ArchetypeCase{"trampoline", {11}},
                      ArchetypeCase{"cannon", {12}}, ArchetypeCase{"slide_road", {13}},
                      ArchetypeCase{"ladder", {14}}, ArchetypeCase{"rope", {15}},
                      ArchetypeCase{"random_walls", {16}}, ArchetypeCase{"climb_forward", {18}}),
    [](const ::testing::TestParamInfo<ArchetypeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace race::testing
