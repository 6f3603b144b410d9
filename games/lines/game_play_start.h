#pragma once
// What `GamePlayInitiator` does at the start of the game scene with the
// settings: the ball skin, the high score and the start command.
#include "games/lines/lines_game_model.h"
#include "games/lines/lines_grid_model.h"
#include "games/lines/lines_settings.h"

namespace lines {

// False when there are no settings (the scene was opened without the menu):
// nothing is set up, and the component then logs nothing and offers no
// interstitial. "new game" and "try again" drop the saves and start a new
// game, "continue" loads the saved one; another command sets up nothing.
bool StartGamePlay(LinesSettingsStore* settings, LinesGridModel& grid, LinesGameModel& game);

}  // namespace lines
