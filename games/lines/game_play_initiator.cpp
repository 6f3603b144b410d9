/*
 * Starts play from the stored settings when the component starts, then asks for an interstitial
 * ad. Without settings nothing happens at all, while a missing grid, game or ad service only skips
 * its own step.
 */
#include "games/lines/game_play_initiator.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "games/lines/lines_game.h"
#include "games/lines/lines_grid.h"
#include "games/lines/settings_controller.h"
#include "services/ads/ads_all.h"

namespace lines {

PA_DEFINE_TYPE(GamePlayInitiator, "lines.GamePlayInitiator", "lines.GamePlayInitiator") {}

void GamePlayInitiator::Start() {
    SettingsController* settings = SettingsController::instance.Get();
    if (!settings) return;
    LinesGrid* grid = LinesGrid::instance.Get();
    LinesGame* game = LinesGame::instance.Get();
    // The ball template is handed over before Init, so it is in place when the game sets itself
    // up.
    if (grid) grid->ChangeBallTemplate(settings->Store().Balls());
    const int64_t hiScore = settings->Store().HighScore();
    const std::string command = settings->Store().InitCommand();
    // Trying again is treated as a new game: the last save is deleted and Init receives
    // kInitNewGame.
    if (command == kInitNewGame || command == kInitTryAgain) {
        settings->DelLastSave();
        if (game) game->Init(kInitNewGame, hiScore);
    } else if (command == kInitContinue) {
        if (game) game->Init(kInitContinue, hiScore);
    }
    engine::Log::Info("BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB");
    if (services::AdsAll* ads = services::AdsAll::Instance.Get()) ads->ShowInterstitial();
}

}  // namespace lines
