#pragma once
// The race scene on the headless engine with every module it uses, and the
// steps a player takes: wait out the loading, tap to start, hold to run.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/all/install_all.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "engine/ui/event_trigger.h"
#include "games/race/actor_controller.h"
#include "games/race/ai_controller.h"
#include "games/race/anim_controller.h"
#include "games/race/game_manager.h"
#include "games/race/gameplay_manager.h"
#include "games/race/install.h"
#include "games/race/level_manager.h"
#include "games/race/season_manager.h"
#include "games/race/tuning.h"
#include "games/race/ui_manager.h"
#include "games/race/ui_panels.h"
#include "services/install.h"

namespace race::testing {

inline std::string Where() {
    std::string s;
    if (!GamePlayManager::Instance) return "no race";
    for (auto& a : GamePlayManager::Instance->GetActiveActors())
        if (a) {
            const auto p = a->transform()->position();
            s += a->gameObject()->name() + " stage " + std::to_string(a->CurrentStageIndex) + " at " +
                 std::to_string(a->CurrentDistanceInStage) + " pos " + std::to_string(p.x) + "," +
                 std::to_string(p.y) + "," + std::to_string(p.z) + (a->IsActive ? "" : " (down)") +
                 (a->anim() && a->anim()->currentAnim ? " move " + std::to_string(static_cast<int>(a->anim()->currentAnim->moveType)) +
                  (a->anim()->currentAnim->isReady ? " ready" : " notready") + " changing " + std::to_string(a->anim()->changing()) +
                  " type " + std::to_string(static_cast<int>(a->anim()->currentMoveType)) +
                  (a->anim()->isRagdollActive ? " ragdoll" : "") : std::string(" no anim")) +
                 (a->IsLevelCompleted ? " (finished)" : "") + "; ";
        }
    return s;
}


class RaceScene : public ::testing::Test {
  protected:
    void SetUp() override {
        FirebaseController::ResetDefaults();
        GamePlayManager::GlobalSpeedMultiplier = 1;
        GamePlayManager::StartStageFrom = -1;
        GamePlayManager::OpponentCount = -1;
        ResetRaceSingletons();
        // The project first, as the program reads it: the physics takes its
        // layer pairs when it is installed.
        harness.scenes().LoadProject();
        engine::World& world = harness.world();
        engine::InstallEngineModules(world);
        services::Install(world);
        Install();
    }
    void TearDown() override { ResetRaceSingletons(); }

    // Opens the race and waits out the loading overlay.
    void Open() {
        ASSERT_TRUE(harness.LoadScene("GamePlayScene"));
        harness.StepSeconds(3.6f);
        ASSERT_TRUE(GameManager::Instance);
        ASSERT_TRUE(LoadingPanel::IsLoadingFinished);
    }

    UiPanelType Panel() const { return UiManager::Instance ? UiManager::Instance->currentPanel() : UiPanelType::Previous; }

    // Starts a race through the menu's tap area and waits for the countdown.
    void StartRace() {
        GamePlayManager::Instance->StartSearching(false);
        StepUntil([] { return GamePlayManager::Instance && GamePlayManager::Instance->isGameStarted; }, 20);
    }

    // Holds the screen (the player's input) while `hold` says so, for at most
    // `seconds`, until the results screen shows.
    bool RunRace(float seconds, const std::function<bool(float)>& hold = [](float) { return true; }) {
        PlayerControllerInputSystem* input = static_cast<PlayerControllerInputSystem*>(harness.world().FindObjectOfType(PlayerControllerInputSystem::StaticType()));
        if (!input) return false;
        float t = 0;
        bool down = false;
        while (t < seconds && Panel() != UiPanelType::LevelCompleted) {
            const bool want = hold(t);
            if (want && !down) Press(true);
            if (!want && down) Press(false);
            down = want;
            harness.Step();
            t += harness.dt;
        }
        if (down) Press(false);
        return Panel() == UiPanelType::LevelCompleted;
    }

    void Press(bool down) {
        PlayerControllerInputSystem* input = static_cast<PlayerControllerInputSystem*>(harness.world().FindObjectOfType(PlayerControllerInputSystem::StaticType()));
        engine::EventTrigger* trigger = input ? input->playerControllerEventTrigger.Get() : nullptr;
        if (!trigger) return;
        engine::PointerEventData e;
        if (down)
            trigger->OnPointerDown(e);
        else
            trigger->OnPointerUp(e);
    }

    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += harness.dt) {
            if (done()) return true;
            harness.Step();
        }
        return done();
    }

    // Warnings and errors but the toasts, which need the hub's services.
    void ExpectNoWarnings() {
        for (const auto& r : harness.logs())
            if (r.level != engine::LogLevel::Info && r.message.rfind("No toast", 0) != 0) ADD_FAILURE() << r.message;
    }

    engine::testing::Harness harness;
};

}  // namespace race::testing
