#pragma once
// The rule part of laying out a game (`OfflineBoardManager.SetBoard`): which
// seats play, their colours, roles and names, the home columns for the mode,
// and the board's screen fit. The board manager adds pictures and token objects.
#include <array>
#include <string>
#include <vector>

#include "games/ludo/board_state.h"

namespace ludo {

// The menus' choices (`OfflineBoardManager.boardSpriteIndex` and `playerSize`,
// the play kind, the mode and the four local name fields).
struct OfflineBoardChoice {
    int boardSpriteIndex = 0;
    int playerSize = 2;
    OfflineGamePlayWithLocalOrComputer currentGamePlayWithLocalOrComputer =
        OfflineGamePlayWithLocalOrComputer::WITH_LOCAL_PLAYER;
    OfflineGamePlayMode offlineGamePlayMode = OfflineGamePlayMode::CLASSIC_MODE;
    std::array<std::string, kSeatCount> localPlayerNames;
};

// The choice the game reset leaves: red, two seats.
void ResetBoardChoice(OfflineBoardChoice& choice);

// Seat ids in play, in turn order: 2 seats play 0 and 2. A count outside 2 to 4
// is logged and brought into range.
std::vector<int> SeatIdsInPlay(int playerSize);

// Seat s plays colour (c + s) mod 4; a colour outside 0 to 3 is logged and read as red.
int SeatColorIndex(int boardSpriteIndex, int playerId);

// The uniform scale of the board object for a screen of the given size.
float BoardFitScale(int screenWidth, int screenHeight);

// Seats, tokens in their yards, names, roles and home columns, then the
// first turn (`InitializePlayerOnBoard` and `StartGame`).
LudoBoardState SetBoard(const OfflineBoardChoice& choice);

}  // namespace ludo
