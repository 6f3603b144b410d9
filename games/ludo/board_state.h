#pragma once
// The pure state of one game: what the seat, token and dice components hold
// that the rules read and change. The scene's `OfflinePlayerManager`,
// `OfflineTokenHandler` and `OfflineDiceHandler` mirror these fields.
#include <array>
#include <string>
#include <vector>

#include "games/ludo/board_indices.h"
#include "games/ludo/ludo_enums.h"

namespace ludo {

struct TokenRef {
    int playerId = 0;
    int tokenId = 0;
    friend bool operator==(const TokenRef&, const TokenRef&) = default;
};

// The rule-relevant part of one seat (`OfflinePlayerManager`).
struct OfflinePlayerState {
    int playerId = 0;
    std::string playerName;
    OfflinePlayerMode playerMode = OfflinePlayerMode::LOCAL_PLAYER;
    // Index into the seat colours, red, yellow, green, blue.
    int colorIndex = 0;
    // `currentPositionIndex` of each token, by `myId`.
    std::array<int, kTokensPerSeat> tokenPositions{START_POSITION, START_POSITION, START_POSITION,
                                                   START_POSITION};
    // The last two throws, older first; -1 for none.
    std::array<int, 2> last2DiceValueArray{-1, -1};
    bool isAllowToEnterTokenIntoHomePath = true;
};

struct LudoBoardState {
    OfflineGamePlayWithLocalOrComputer currentGamePlayWithLocalOrComputer =
        OfflineGamePlayWithLocalOrComputer::NOT_PLAYING;
    OfflineGamePlayMode offlineGamePlayMode = OfflineGamePlayMode::CLASSIC_MODE;
    // Indexed by `playerId`.
    std::array<OfflinePlayerState, kSeatCount> allPlayers{};
    // Seat ids in play, in turn order.
    std::vector<int> playerOnBoard;
    // Seat ids in finishing order; the last seat in play is appended last.
    std::vector<int> winPlayerList;
    int currentPlayerTurnIndex = 0;
    // Seat id whose turn it is; -1 between games.
    int currentPlayerTurn = -1;
    // The last throw, one value for the whole game.
    int diceValue = 0;
    bool isGameOver = false;

    bool IsQuickMode() const { return offlineGamePlayMode == OfflineGamePlayMode::QUICK_MODE; }
    // Null when no seat has the turn.
    OfflinePlayerState* CurrentPlayer();
    const OfflinePlayerState* CurrentPlayer() const;
    bool IsOnBoard(int playerId) const;
};

bool IsValidSeat(int playerId);

// Quick mode with the seat's home column still shut: tokens go round again.
bool IsHomePathClosed(const LudoBoardState& state, const OfflinePlayerState& seat);

// Every token in the yard or at home; a token on the wrap square is on the board.
bool CheckIsAllTokenAtHomeOrAtFinalPos(const OfflinePlayerState& seat);

// Whether the seat has finished once a token of it reached home: in quick mode
// the first token home finishes it, otherwise all four must be home.
bool CheckIsAllTokenAtFinalPosition(const LudoBoardState& state, const OfflinePlayerState& seat);

// Seat reset: history cleared, home column shut, tokens gone to the yard.
void ResetOfflinePlayerThings(OfflinePlayerState& seat);

// The engine's reset when a game is left.
void ResetOfflineGamePlayThings(LudoBoardState& state);

}  // namespace ludo
