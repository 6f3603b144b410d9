#pragma once
// The real "OneSceneOnly" scene on a headless engine with every module and the
// solitaire's components installed.
#include <gtest/gtest.h>

#include "engine/audio/install.h"
#include "engine/physics2d/install.h"
#include "engine/render/install.h"
#include "engine/tween/install.h"
#include "engine/ui/install.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "games/solitaire/compute.h"
#include "games/solitaire/install.h"
#include "games/solitaire/play_game_controller.h"
#include "games/solitaire/solute_scene_manager.h"
#include "games/solitaire/table_view.h"

namespace solitaire::testing {

class SolitaireScene : public ::testing::Test {
  protected:
    void SetUp() override {
        // The modules the scene uses, in the engine's order (the solitaire
        // library does not link the all-in-one installer).
        engine::World& w = harness.world();
        engine::InstallPhysics2D(w);
        engine::InstallAudio(w);
        engine::InstallTween(w);
        engine::InstallUi(w);
        engine::InstallRender(w);
        Install();
        engine::Prefs::DeleteAll();
    }
    void Open() {
        harness.scenes().LoadProject();
        const bool loaded = harness.LoadScene("OneSceneOnly");
        if (!loaded)
            for (const auto& r : harness.logs()) ADD_FAILURE() << r.message;
        ASSERT_TRUE(loaded);
        harness.Step(2);
    }
    // Loading, then the home screen; Classic deals and the deal animation ends.
    void StartClassic() {
        Open();
        harness.StepSeconds(1.5f);
        call("solitaire.SoluteHomeController", "OnButtonClassisClick");
        harness.StepSeconds(3.0f);
    }
    void call(const std::string& type, const std::string& method, const engine::MethodArg& arg = {}) {
        const engine::TypeInfo* info = engine::TypeRegistry::Find(type);
        ASSERT_NE(info, nullptr) << type;
        engine::Component* c = harness.world().FindObjectOfType(*info);
        ASSERT_NE(c, nullptr) << type;
        harness.world().CallMethod(c, method, arg);
    }
    Table& table() { return *Table::Instance(); }
    GameState& state() { return Compute::GetInstance()->State(); }
    PlayGameController& play() { return *PlayGameController::Instance(); }
    SoluteSceneManager& manager() { return *SoluteSceneManager::Instance(); }

    engine::testing::Harness harness;
};

}  // namespace solitaire::testing
