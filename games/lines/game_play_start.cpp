/*
 * Hands the stored ball skin to the grid before any start command runs; "try again" then reaches
 * the model as a new game, and both commands pass on the stored high score.
 */
#include "games/lines/game_play_start.h"

namespace lines {

bool StartGamePlay(LinesSettingsStore* settings, LinesGridModel& grid, LinesGameModel& game) {
    if (settings == nullptr) return false;
    grid.ChangeBallTemplate(settings->Balls());
    const int64_t hiScore = settings->HighScore();
    const std::string command = settings->InitCommand();
    if (command == kInitNewGame || command == kInitTryAgain) {
        settings->DelLastSave();
        game.Init(kInitNewGame, hiScore);
    } else if (command == kInitContinue) {
        game.Init(kInitContinue, hiScore);
    }
    return true;
}

}  // namespace lines
