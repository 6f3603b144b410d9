#pragma once
// The fixed board tables every position rule reads. The scene component
// `GlobalStorage` holds them and publishes itself; the pure rules take them by
// reference so a scene's overrides of `globalPositions` and `safePositionList`
// reach them.
#include <array>
#include <vector>

#include "games/ludo/board_indices.h"
#include "games/ludo/board_point.h"

namespace ludo {

class BoardTables {
  public:
    // Fills every table with the board's defaults.
    BoardTables();

    // One shared instance holding the defaults.
    static const BoardTables& Defaults();

    // Track squares by global id (52); a scene may override them.
    std::vector<BoardPoint> globalPositions;
    // Row p, local index i: the global square id of seat p's token at i.
    std::array<std::array<int, kPathLength>, kSeatCount> tokensGlobalPosition{};
    // Row p, local index i: where seat p's token stands at i.
    std::array<std::array<BoardPoint, kPathLength>, kSeatCount> playersPathPositions{};
    // Row p: the yard spot of each of seat p's tokens.
    std::array<std::array<BoardPoint, kTokensPerSeat>, kSeatCount> playerInitialPositions{};
    // Safe global squares; a scene may override them.
    std::vector<int> safePositionList;
    // Row k: the offsets of the tokens of a stack of k + 2 tokens (2 to 8).
    std::vector<std::vector<BoardPoint>> TogetherAdjustmentPosition;
    // Seat mappings for two and four seats; kept for the scene, read by no rule.
    std::vector<std::vector<std::vector<int>>> playerMapping;
};

// The one mapping from a seat's local index to a global square id: -1 gives
// the yard id, -2 the seat's wrap square. An index outside the path is logged
// and gives the yard id.
int GetGlobalPosition(const BoardTables& storage, int playerId, int tokenPositionIndex);

// The track square just before seat p's start: 51, 12, 25, 38; -1 for a bad seat.
int WrapSquareGlobalId(int playerId);

// Seat p enters the track at 13p.
int StartSquareGlobalId(int playerId);

bool CheckIsTokenAtSafePosition(const BoardTables& storage, int globalId);

// The track position of a global square (0..51), or none for other ids.
const BoardPoint* TrackPosition(const BoardTables& storage, int globalId);

}  // namespace ludo
