#pragma once
// The saved game kept in "lastSave" and "undoSave": the board written by the
// board (`LinesGrid.SaveGridState`) plus the counters the game controller adds.
//
// Text form: a JSON object whose scalars are strings of decimal integers, keys
// in this order: "sizeX", "sizeY", "ballColorsNumber", "pointsState" and
// "pointsType" (one array per column x, y ascending; "-1" for an empty cell),
// "score", "undoCounter", "teleport counter".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json.h"

namespace lines {

// Larger boards are refused as damage; the game's board is 9 by 9.
inline constexpr int kMaxBoardSide = 32;
// Far beyond any real game; keeps score sums inside 64 bits.
inline constexpr int64_t kMaxStoredScore = 1'000'000'000'000'000;
// A snapshot written before teleports existed has none of its own.
inline constexpr int kDefaultTeleports = 3;
inline constexpr int kEmptyCell = -1;

struct BoardSnapshot {
    int sizeX = 9;
    int sizeY = 9;
    int ballColorsNumber = 3;
    // [x][y]: `LinesBallState` and `LinesBallType` numbers, -1 for an empty cell.
    std::vector<std::vector<int>> pointsState;
    std::vector<std::vector<int>> pointsType;
    int64_t score = 0;
    int undoCounter = 0;
    int teleportCounter = kDefaultTeleports;

    friend bool operator==(const BoardSnapshot&, const BoardSnapshot&) = default;
};

// The board part only ("sizeX" to "pointsType"), as the board hands it over.
engine::json::Value WriteGridState(const BoardSnapshot& snapshot);
// The whole snapshot, key order as above.
engine::json::Value WriteBoardSnapshot(const BoardSnapshot& snapshot);
// The stored text (the spaced form).
std::string BoardSnapshotText(const BoardSnapshot& snapshot);

// Validates shape, sizes and ranges; none with a reason in `error` when the
// document cannot be a saved board. A missing "score" or "undoCounter" reads
// as 0, a missing "teleport counter" as 3.
std::optional<BoardSnapshot> ReadBoardSnapshot(const engine::json::Value& document,
                                               std::string* error = nullptr);
std::optional<BoardSnapshot> ParseBoardSnapshot(std::string_view text,
                                                std::string* error = nullptr);

}  // namespace lines
