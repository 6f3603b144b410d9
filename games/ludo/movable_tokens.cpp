/*
 * Tests a seat's tokens one by one against the throw, then turns the number and places of the
 * movable ones into the next action.
 */
#include "games/ludo/movable_tokens.h"

#include <algorithm>

namespace ludo {

bool IsTokenMovable(int positionIndex, int diceValue) {
    if (positionIndex == START_POSITION) return diceValue == 6;
    return positionIndex + diceValue < kPathLength;
}

MovableTokenResult CheckMovableToken(const OfflinePlayerState& seat, int diceValue) {
    MovableTokenResult result;
    for (int t = 0; t < kTokensPerSeat; ++t) {
        if (IsTokenMovable(seat.tokenPositions[static_cast<size_t>(t)], diceValue))
            result.movableTokens.push_back(t);
    }
    if (result.movableTokens.empty()) {
        result.action =
            diceValue == 6 ? MovableAction::NoMoveThrowAgain : MovableAction::NoMoveChangeTurn;
        return result;
    }
    const int first = result.movableTokens.front();
    const int firstIndex = seat.tokenPositions[static_cast<size_t>(first)];
    // Blocked tokens are not compared. With tokens at 10, 10, 55 and 56 and a throw of 3, only the
    // first two can move; they share a square, so token 0 goes without asking.
    const bool allShareSquare = std::all_of(
        result.movableTokens.begin(), result.movableTokens.end(),
        [&](int t) { return seat.tokenPositions[static_cast<size_t>(t)] == firstIndex; });
    if (allShareSquare) {
        result.action = MovableAction::MoveAtOnce;
        result.autoToken = first;
    } else {
        result.action = MovableAction::ChooseToken;
    }
    return result;
}

}  // namespace ludo
