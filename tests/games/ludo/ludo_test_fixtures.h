#pragma once
// Small builders for board fixtures and dice sources.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "games/ludo/board_state.h"
#include "games/ludo/dice_rule.h"

namespace ludo::testing {

// Seats `seats` in play in that order, all tokens in their yards, the first
// seat to throw, home columns as the mode sets them.
inline LudoBoardState MakeBoard(std::vector<int> seats,
                                OfflineGamePlayMode mode = OfflineGamePlayMode::CLASSIC_MODE) {
    LudoBoardState state;
    state.offlineGamePlayMode = mode;
    state.currentGamePlayWithLocalOrComputer =
        OfflineGamePlayWithLocalOrComputer::WITH_LOCAL_PLAYER;
    for (int id = 0; id < kSeatCount; ++id) {
        auto& seat = state.allPlayers[static_cast<size_t>(id)];
        seat.playerId = id;
        seat.playerName = "Seat " + std::to_string(id);
        seat.isAllowToEnterTokenIntoHomePath = mode != OfflineGamePlayMode::QUICK_MODE;
    }
    state.playerOnBoard = std::move(seats);
    state.currentPlayerTurnIndex = 0;
    state.currentPlayerTurn = state.playerOnBoard.empty() ? -1 : state.playerOnBoard.front();
    return state;
}

inline void Place(LudoBoardState& state, int seat, std::array<int, kTokensPerSeat> positions) {
    state.allPlayers[static_cast<size_t>(seat)].tokenPositions = positions;
}

inline void GiveTurn(LudoBoardState& state, int seat) {
    for (size_t k = 0; k < state.playerOnBoard.size(); ++k) {
        if (state.playerOnBoard[k] == seat) state.currentPlayerTurnIndex = static_cast<int>(k);
    }
    state.currentPlayerTurn = seat;
}

// Hands out fixed values in order and records each requested range.
struct ScriptedDraw {
    std::vector<int> values;
    std::vector<std::pair<int, int>> ranges;
    size_t next = 0;

    RangeDraw Source() {
        return [this](int lo, int hi) {
            ranges.emplace_back(lo, hi);
            return next < values.size() ? values[next++] : lo;
        };
    }
};

// A seeded linear congruential source: the same seed replays the same game.
inline RangeDraw SeededDraw(uint64_t seed) {
    return [state = seed](int lo, int hi) mutable {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto span = static_cast<uint64_t>(hi - lo);
        return lo + static_cast<int>((state >> 33) % span);
    };
}

}  // namespace ludo::testing
