#pragma once
// Whose throw it is: the pure part of `OfflineGamePlayManager.StartGame`,
// `ChangeTurn`, `DoCurrentPlayerTurnAgain` and `CheckGameOver`. The component
// adds the dice, arrow, vibration and the computer's delayed throw.
#include "games/ludo/board_state.h"

namespace ludo {

// What the scene does after a move or an empty throw.
enum class TurnNext {
    // `DoCurrentPlayerTurnAgain` (after 0.5 s when nothing could move).
    ThrowAgain,
    // `ChangeTurn` after 0.5 s.
    ChangeTurn,
    // The last seat was ranked; the winner panel opens and nobody plays on.
    GameOver,
};

// The first seat in play takes the turn. False when no seat is in play.
bool StartGame(LudoBoardState& state);

// The next seat in `playerOnBoard` takes the turn, wrapping to the first.
// False when no seat is in play.
bool ChangeTurn(LudoBoardState& state);

// The same seat throws again; false when no seat has the turn.
bool DoCurrentPlayerTurnAgain(LudoBoardState& state);

// The current seat has finished: it is ranked and leaves play. With one seat
// left that seat is ranked last and the game is over.
TurnNext CheckGameOver(LudoBoardState& state);

}  // namespace ludo
