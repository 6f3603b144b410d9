/*
 * Shows and hides a start menu whose start button plays the click sound, closes the menu and hands
 * over to the home screen.
 */
#include "games/solitaire/main_menu_controller.h"

#include "engine/core/type_builder.h"
#include "games/solitaire/audio_controller.h"
#include "games/solitaire/screen_group.h"
#include "games/solitaire/solute_home_controller.h"

namespace solitaire {

PA_DEFINE_TYPE(MainMenuController, "solitaire.MainMenuController", "solitaire.MainMenuController") {
    b.Field("HomeMenu", &MainMenuController::HomeMenu);
    b.Method("OnStartGameClick", &MainMenuController::OnStartGameClick);
    b.Method("OnSettingClick", &MainMenuController::OnSettingClick);
}

void MainMenuController::ShowHome() { ShowScreen(HomeMenu.Get()); }
void MainMenuController::HideHome() { HideScreen(HomeMenu.Get()); }

void MainMenuController::OnStartGameClick() {
    PlayButtonSound();
    // The menu closes before the home screen is looked up, so it closes even when there is no home
    // controller.
    HideHome();
    if (auto* home = SoluteHomeController::Instance()) home->ShowHome(false);
}

void MainMenuController::OnSettingClick() {
    PlayButtonSound();
    HideHome();
}

}  // namespace solitaire
