#pragma once
// The movable test after a throw (`OfflineGamePlayManager.CheckMovableToken`).
#include <vector>

#include "games/ludo/board_state.h"

namespace ludo {

enum class MovableAction {
    // Nothing can move and the throw was a 6: the same seat throws again.
    NoMoveThrowAgain,
    // Nothing can move: the turn passes.
    NoMoveChangeTurn,
    // One token, or several on one square: `autoToken` moves by itself.
    MoveAtOnce,
    // A real choice: offered to a local seat, chosen by the computer.
    ChooseToken,
};

struct MovableTokenResult {
    // Movable token ids in id order.
    std::vector<int> movableTokens;
    MovableAction action = MovableAction::NoMoveChangeTurn;
    int autoToken = -1;
};

// A yard token needs a 6; any other needs index + dice below 57, which the
// wrap square always meets and home never does.
bool IsTokenMovable(int positionIndex, int diceValue);

MovableTokenResult CheckMovableToken(const OfflinePlayerState& seat, int diceValue);

}  // namespace ludo
