#pragma once
// The real "OneSceneOnly" scene on a headless engine with every module and the
// solitaire's components installed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/install.h"
#include "engine/physics2d/install.h"
#include "engine/render/install.h"
#include "engine/tween/install.h"
#include "engine/ui/install.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "games/solitaire/card_view.h"
#include "games/solitaire/compute.h"
#include "games/solitaire/install.h"
#include "games/solitaire/play_game_controller.h"
#include "games/solitaire/solute_home_controller.h"
#include "games/solitaire/solute_scene_manager.h"
#include "games/solitaire/table_view.h"
#include "services/house_ads/owned_keys.h"

namespace solitaire::testing {

class SolitaireScene : public ::testing::Test {
  protected:
    void SetUp() override {
        // The modules the scene uses, in the engine's order (the solitaire
        // library does not link the all-in-one installer).
        // Every frame lays out and hit-tests the whole canvas (about 250 UI
        // elements), so frames are the cost: step at 30 frames a second and
        // wait for states, not for padded durations.
        harness.dt = 1.0f / 30.0f;
        engine::World& w = harness.world();
        engine::InstallPhysics2D(w);
        engine::InstallAudio(w);
        engine::InstallTween(w);
        engine::InstallUi(w);
        engine::InstallRender(w);
        Install();
        engine::Prefs::DeleteAll();
    }
    // Every key the run wrote is one the house-ad catalogue may not name.
    void TearDown() override {
        for (const auto& [key, value] : engine::Prefs::Store().Entries())
            EXPECT_TRUE(services::IsSystemOwnedKey(key)) << "unregistered preference key " << key;
    }
    void Open() {
        harness.scenes().LoadProject();
        const bool loaded = harness.LoadScene("OneSceneOnly");
        if (!loaded)
            for (const auto& r : harness.logs()) ADD_FAILURE() << r.message;
        ASSERT_TRUE(loaded);
        harness.Step(2);
    }
    // Steps frames until `done` holds, at most `seconds` of them; true when it held.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; !done(); t += harness.dt) {
            if (t >= seconds) return false;
            harness.Step();
        }
        return true;
    }
    // The loading screen has ended and the home screen shows.
    bool HomeShown() {
        auto* home = SoluteHomeController::Instance();
        return home && home->IsShown();
    }
    // Every card shows where and how the game state puts it.
    bool CardsAtPlaces() {
        for (int v = 0; v < 52; ++v) {
            const CardPlace p = table().PlaceOf(v);
            const solitaire::Card* card = table().CardOf(v);
            if (!card || card->transform()->position() != p.position || card->IsFlip != p.faceUp) return false;
        }
        return true;
    }
    // A dealt game that takes touches, every card in place: no deal, move,
    // undo, turn or draw under way.
    bool Settled() { return table().HasGame() && table().StockTakesTouches() && CardsAtPlaces(); }
    // Loading, then the home screen; Classic deals and the deal animation ends.
    void StartClassic() {
        Open();
        ASSERT_TRUE(StepUntil([this] { return HomeShown(); }, 3.0f));
        call("solitaire.SoluteHomeController", "OnButtonClassisClick");
        ASSERT_TRUE(StepUntil([this] { return Settled(); }, 6.0f));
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
