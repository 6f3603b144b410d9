/*
 * Answers the basic questions the rules ask about a game and clears it when it is left. The
 * current seat is found through `currentPlayerTurn`, whose -1 between games makes both lookups
 * return null.
 */
#include "games/ludo/board_state.h"

#include <algorithm>

namespace ludo {

bool IsValidSeat(int playerId) { return playerId >= 0 && playerId < kSeatCount; }

OfflinePlayerState* LudoBoardState::CurrentPlayer() {
    if (!IsValidSeat(currentPlayerTurn)) return nullptr;
    return &allPlayers[static_cast<size_t>(currentPlayerTurn)];
}

const OfflinePlayerState* LudoBoardState::CurrentPlayer() const {
    if (!IsValidSeat(currentPlayerTurn)) return nullptr;
    return &allPlayers[static_cast<size_t>(currentPlayerTurn)];
}

bool LudoBoardState::IsOnBoard(int playerId) const {
    return std::find(playerOnBoard.begin(), playerOnBoard.end(), playerId) != playerOnBoard.end();
}

bool IsHomePathClosed(const LudoBoardState& state, const OfflinePlayerState& seat) {
    return state.IsQuickMode() && !seat.isAllowToEnterTokenIntoHomePath;
}

bool CheckIsAllTokenAtHomeOrAtFinalPos(const OfflinePlayerState& seat) {
    return std::all_of(seat.tokenPositions.begin(), seat.tokenPositions.end(), [](int index) {
        return index == START_POSITION || index == FINAL_POSITION;
    });
}

bool CheckIsAllTokenAtFinalPosition(const LudoBoardState& state, const OfflinePlayerState& seat) {
    // Quick mode does not look at the tokens at all, so the answer means something only when a
    // token has just reached home.
    if (state.IsQuickMode()) return true;
    return std::all_of(seat.tokenPositions.begin(), seat.tokenPositions.end(),
                       [](int index) { return index == FINAL_POSITION; });
}

// Id, colour and player mode are kept. The home column is left shut whatever the mode; SetBoard
// sets it again for the next game.
void ResetOfflinePlayerThings(OfflinePlayerState& seat) {
    seat.last2DiceValueArray = {-1, -1};
    seat.isAllowToEnterTokenIntoHomePath = false;
    seat.playerName.clear();
    seat.tokenPositions.fill(START_POSITION);
}

// The play kind and game mode survive the reset, so IsQuickMode still reports the mode of the game
// just left.
void ResetOfflineGamePlayThings(LudoBoardState& state) {
    state.winPlayerList.clear();
    for (auto& seat : state.allPlayers) ResetOfflinePlayerThings(seat);
    state.currentPlayerTurnIndex = 0;
    state.currentPlayerTurn = -1;
    state.playerOnBoard.clear();
    state.diceValue = 0;
    state.isGameOver = false;
}

}  // namespace ludo
