/*
 * Rotates the turn among the seats in play and ranks those that finish. currentPlayerTurnIndex is
 * a place in playerOnBoard, while currentPlayerTurn is the seat id found there. CheckGameOver
 * leaves the two out of step after removing a seat, and the following ChangeTurn brings them back
 * together.
 */
#include "games/ludo/turn_rotation.h"

#include <algorithm>

#include "engine/log/log.h"

namespace ludo {

bool StartGame(LudoBoardState& state) {
    state.isGameOver = false;
    state.currentPlayerTurnIndex = 0;
    if (state.playerOnBoard.empty()) {
        engine::Log::Error("StartGame: no seat in play");
        state.currentPlayerTurn = -1;
        return false;
    }
    state.currentPlayerTurn = state.playerOnBoard.front();
    return true;
}

bool ChangeTurn(LudoBoardState& state) {
    if (state.playerOnBoard.empty()) {
        engine::Log::Error("ChangeTurn: no seat in play");
        return false;
    }
    int next = state.currentPlayerTurnIndex + 1;
    // Wraps after the last seat, also when the list has become shorter since the previous turn.
    if (next < 0 || next >= static_cast<int>(state.playerOnBoard.size())) next = 0;
    state.currentPlayerTurnIndex = next;
    state.currentPlayerTurn = state.playerOnBoard[static_cast<size_t>(next)];
    return true;
}

// Changes nothing: the same seat stays current, and the result only tells whether there is one.
bool DoCurrentPlayerTurnAgain(LudoBoardState& state) { return state.CurrentPlayer() != nullptr; }

TurnNext CheckGameOver(LudoBoardState& state) {
    const int finished = state.currentPlayerTurn;
    if (!state.IsOnBoard(finished)) {
        // Ranking a seat twice, or one not in play, would corrupt the places.
        engine::Log::Error(engine::Concat("CheckGameOver: seat ", finished, " is not in play"));
        return state.isGameOver ? TurnNext::GameOver : TurnNext::ChangeTurn;
    }
    state.winPlayerList.push_back(finished);
    // Stepping back makes ChangeTurn land on the seat that slides into the gap. With {0, 1, 2} and
    // seat 1 finishing, the index drops to 0, the list becomes {0, 2}, and the next turn goes to
    // index 1, seat 2. If the first seat finishes, the index is -1 until then.
    state.currentPlayerTurnIndex -= 1;
    state.playerOnBoard.erase(
        std::remove(state.playerOnBoard.begin(), state.playerOnBoard.end(), finished),
        state.playerOnBoard.end());
    if (state.playerOnBoard.size() > 1) return TurnNext::ChangeTurn;
    // A lone seat in play never finishes; it takes the last place.
    if (!state.playerOnBoard.empty()) state.winPlayerList.push_back(state.playerOnBoard.front());
    state.isGameOver = true;
    return TurnNext::GameOver;
}

}  // namespace ludo
