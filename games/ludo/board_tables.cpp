/*
 * Builds the board's geometry and square numbering, and answers lookups on them. Only seat 0's
 * quarter and home column are written out as cells; quarter turns about the board centre give the
 * other seats theirs. The rules turn a seat's local index into a global id first, because only
 * global ids can be compared between seats.
 */
#include "games/ludo/board_tables.h"

#include <algorithm>

#include "engine/log/log.h"

namespace ludo {
namespace {

constexpr float kCellSize = 0.35f;

struct Cell {
    int i;
    int j;
};

// Cell (0, 0) is the middle of the board, so cell (-1, -6) lies at (-0.35, -2.1).
BoardPoint CellCentre(Cell c) {
    return BoardPoint{kCellSize * static_cast<float>(c.i), kCellSize * static_cast<float>(c.j),
                      0.0f};
}

// A quarter turn clockwise: (x, y) becomes (y, -x).
Cell TurnClockwise(Cell c) { return Cell{c.j, -c.i}; }

// The turn count equals the seat number, since seats follow each other clockwise. Zero turns
// return the cell unchanged.
Cell TurnClockwise(Cell c, int quarters) {
    for (int q = 0; q < quarters; ++q) c = TurnClockwise(c);
    return c;
}

// Seat 0's quarter of the track, global ids 0 to 12; the other quarters are
// this one turned.
constexpr std::array<Cell, kSquaresPerQuarter> kFirstQuarter = {{
    {-1, -6},
    {-1, -5},
    {-1, -4},
    {-1, -3},
    {-1, -2},  // 0-4 up
    {-2, -1},
    {-3, -1},
    {-4, -1},
    {-5, -1},
    {-6, -1},
    {-7, -1},  // 5-10 left
    {-7, 0},
    {-7, 1},  // 11, 12 up
}};

// Seat 0's home column, local indices 51 to 56, from the arm's tip inwards.
constexpr std::array<Cell, 6> kFirstHomeColumn = {{
    {0, -6},
    {0, -5},
    {0, -4},
    {0, -3},
    {0, -2},
    {0, -1},
}};

// The remainder picks the cell within the quarter and the quotient the number of turns. Id 15 is
// cell 2, (-1, -4), turned once to (-4, 1). The id must be 0 to 51.
Cell TrackCell(int globalId) {
    return TurnClockwise(kFirstQuarter[static_cast<size_t>(globalId % kSquaresPerQuarter)],
                         globalId / kSquaresPerQuarter);
}

}  // namespace

BoardTables::BoardTables() {
    globalPositions.reserve(kTrackLength);
    for (int g = 0; g < kTrackLength; ++g) globalPositions.push_back(CellCentre(TrackCell(g)));

    for (int p = 0; p < kSeatCount; ++p) {
        auto& ids = tokensGlobalPosition[static_cast<size_t>(p)];
        auto& path = playersPathPositions[static_cast<size_t>(p)];
        for (int i = 0; i < kPathLength; ++i) {
            if (i <= kLastTrackIndex) {
                // A seat's path starts at its own quarter and wraps past id 51: seat 2 at index 30
                // gives (26 + 30) % 52 = 4.
                const int g = (kSquaresPerQuarter * p + i) % kTrackLength;
                ids[static_cast<size_t>(i)] = g;
                // Computed from the cells again, not read from `globalPositions`, so the two
                // tables hold separate copies of the track positions.
                path[static_cast<size_t>(i)] = CellCentre(TrackCell(g));
            } else {
                // Each seat has its own hundred, so home column ids never match another seat's or
                // a track id. Seat 1 at index 53 gets 200 + 3 = 203.
                ids[static_cast<size_t>(i)] = 100 * (p + 1) + (i - kLastTrackIndex);
                path[static_cast<size_t>(i)] =
                    CellCentre(TurnClockwise(kFirstHomeColumn[static_cast<size_t>(i - 51)], p));
            }
        }
    }

    // Yard spots lie off the cell grid and are not exact turns of each other, so they are written
    // out for each seat.
    playerInitialPositions = {{
        {{{-1.896f, -1.255f, 0},
          {-1.252f, -1.255f, 0},
          {-1.252f, -1.891f, 0},
          {-1.896f, -1.891f, 0}}},
        {{{-1.896f, 1.891f, 0}, {-1.252f, 1.891f, 0}, {-1.252f, 1.258f, 0}, {-1.896f, 1.258f, 0}}},
        {{{1.252f, 1.891f, 0}, {1.896f, 1.891f, 0}, {1.896f, 1.258f, 0}, {1.252f, 1.258f, 0}}},
        {{{1.252f, -1.255f, 0}, {1.896f, -1.255f, 0}, {1.896f, -1.891f, 0}, {1.252f, -1.891f, 0}}},
    }};

    // Each seat's start square and the square eight further on. Home column ids are not in this
    // list.
    safePositionList = {0, 8, 13, 21, 26, 34, 39, 47};

    // A stack of n tokens uses row n - 2, which has n offsets; three tokens use the second row.
    TogetherAdjustmentPosition = {
        {{-0.05f, 0, 0}, {0.05f, 0, 0}},
        {{-0.06f, 0, 0}, {0, 0, 0}, {0.06f, 0, 0}},
        {{-0.07f, 0.08f, 0}, {0.07f, 0.08f, 0}, {-0.07f, -0.08f, 0}, {0.07f, -0.08f, 0}},
        {{-0.08f, 0.07f, 0}, {0.08f, 0.07f, 0}, {0, 0, 0}, {-0.08f, -0.1f, 0}, {0.08f, -0.1f, 0}},
        {{-0.09f, 0.08f, 0},
         {0, 0.08f, 0},
         {0.09f, 0.08f, 0},
         {-0.09f, -0.1f, 0},
         {0, -0.1f, 0},
         {0.09f, -0.1f, 0}},
        {{-0.05f, 0.115f, 0},
         {0.05f, 0.115f, 0},
         {-0.1f, 0, 0},
         {0, 0, 0},
         {0.1f, 0, 0},
         {-0.05f, -0.115f, 0},
         {0.05f, -0.115f, 0}},
        {{-0.11f, 0.05f, 0},
         {-0.038f, 0.05f, 0},
         {0.038f, 0.05f, 0},
         {0.11f, 0.05f, 0},
         {-0.11f, -0.11f, 0},
         {-0.038f, -0.11f, 0},
         {0.038f, -0.11f, 0},
         {0.11f, -0.11f, 0}},
    };

    playerMapping = {
        {{0, 2}, {2, 0}},
        {{0, 1, 2, 3}, {3, 0, 1, 2}, {2, 3, 0, 1}, {1, 2, 3, 0}},
    };
}

const BoardTables& BoardTables::Defaults() {
    // Built on the first call and shared from then on; being const, it cannot take a scene's
    // overrides.
    static const BoardTables defaults;
    return defaults;
}

int WrapSquareGlobalId(int playerId) {
    if (playerId < 0 || playerId >= kSeatCount) return kYardGlobalId;
    // Adding the track length before subtracting 1 keeps seat 0 from going negative: (0 + 52 - 1)
    // % 52 = 51.
    return (kSquaresPerQuarter * playerId + kTrackLength - 1) % kTrackLength;
}

int StartSquareGlobalId(int playerId) { return kSquaresPerQuarter * playerId; }

int GetGlobalPosition(const BoardTables& storage, int playerId, int tokenPositionIndex) {
    // The two negative markers must be handled before the range test, which would otherwise log
    // them as errors.
    if (tokenPositionIndex == START_POSITION) return kYardGlobalId;
    if (tokenPositionIndex == CIRCULAR_ROUND_LAST_POSITION) return WrapSquareGlobalId(playerId);
    if (playerId < 0 || playerId >= kSeatCount || tokenPositionIndex < 0 ||
        tokenPositionIndex >= kPathLength) {
        // Indexing the table here would read past it.
        engine::Log::Error(engine::Concat("GetGlobalPosition: no square for seat ", playerId,
                                          " at index ", tokenPositionIndex));
        return kYardGlobalId;
    }
    return storage.tokensGlobalPosition[static_cast<size_t>(playerId)]
                                       [static_cast<size_t>(tokenPositionIndex)];
}

bool CheckIsTokenAtSafePosition(const BoardTables& storage, int globalId) {
    return std::find(storage.safePositionList.begin(), storage.safePositionList.end(), globalId) !=
           storage.safePositionList.end();
}

const BoardPoint* TrackPosition(const BoardTables& storage, int globalId) {
    // Tested against the real size, since a scene may replace the list. The returned pointer
    // refers into that vector and does not survive its being resized.
    if (globalId < 0 || static_cast<size_t>(globalId) >= storage.globalPositions.size())
        return nullptr;
    return &storage.globalPositions[static_cast<size_t>(globalId)];
}

}  // namespace ludo
