#pragma once
// The scene "LudoMENU" on a headless engine with the modules it uses, and
// the handles a test drives it through.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/install.h"
#include "engine/audio/install.h"
#include "engine/core/transform.h"
#include "engine/physics2d/install.h"
#include "engine/render/install.h"
#include "engine/testing/harness.h"
#include "engine/tween/install.h"
#include "engine/ui/install.h"
#include "games/ludo/install.h"
#include "games/ludo/offline_dice_handler.h"
#include "games/ludo/offline_game_play_manager.h"
#include "games/ludo/offline_main_menu_canvas.h"
#include "games/ludo/offline_player_manager.h"
#include "games/ludo/offline_token_handler.h"
#include "engine/prefs/prefs.h"
#include "services/house_ads/owned_keys.h"

namespace ludo::testing {

class LudoSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& world = harness.world();
        engine::InstallUi(world);
        engine::InstallRender(world);
        engine::InstallPhysics2D(world);
        engine::InstallTween(world);
        engine::InstallAnim(world);
        engine::InstallAudio(world);
        Install();
        harness.scenes().LoadProject();
        ASSERT_TRUE(harness.LoadScene("LudoMENU"));
        harness.Step();
        menu = OfflineMainMenuCanvas::instance.Get();
        ASSERT_NE(menu, nullptr);
    }

    // Every key the run wrote is one the house-ad catalogue may not name.
    void TearDown() override {
        for (const auto& [key, value] : engine::Prefs::Store().Entries())
            EXPECT_TRUE(services::IsSystemOwnedKey(key)) << "unregistered preference key " << key;
    }

    // The menu path to a game, as the buttons call it.
    void StartGame(bool withComputer, int seats, OfflineGamePlayMode mode, int colour = 0) {
        if (withComputer)
            menu->PlayWithComputer();
        else
            menu->PlayWithLocalPlayer();
        menu->OpenSelectModePanel();
        menu->ChooseOfflineGamePlayMode(mode == OfflineGamePlayMode::QUICK_MODE ? 1 : 0);
        menu->NextFromModeSelectPanel();
        if (withComputer)
            menu->ChoosePlayerSize(seats);
        else
            menu->ChoosePlayerSizeForLocal(seats);
        menu->ChooseColor(colour);
        menu->PlayGame();
        manager = OfflineGamePlayManager::instance.Get();
        ASSERT_NE(manager, nullptr);
    }

    OfflinePlayerManager* Seat(int id) const { return manager ? manager->GetPlayer(id) : nullptr; }
    OfflinePlayerManager* Current() const { return OfflineGamePlayManager::currentPlayerTurn.Get(); }
    engine::GameObject* Find(const std::string& name) { return harness.world().Find(name); }

    // Puts a token of the running game at a local index, in the rules and on the board.
    void Place(int seat, int token, int index) {
        manager->mutableRules()->MutableState().allPlayers[static_cast<size_t>(seat)]
            .tokenPositions[static_cast<size_t>(token)] = index;
        menu->boardManager.SetTokenAtThePosition(seat, token, index);
    }

    engine::testing::Harness harness;
    OfflineMainMenuCanvas* menu = nullptr;
    OfflineGamePlayManager* manager = nullptr;
};

}  // namespace ludo::testing
