/*
 * Pins down the geometry and numbering of the Ludo board: the 52 shared track squares, the four
 * home columns, the yards, the safe squares and the offsets for stacked tokens. A token's place is
 * stored as an index local to its seat, and GetGlobalPosition turns seat and index into an id that
 * can be compared between seats. The tests check that ids and coordinates agree, since rules work
 * on ids while drawing needs points. They read one shared default table and never change it.
 */
#include "games/ludo/board_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace ludo {
namespace {

constexpr float kCell = 0.35f;

// Cells are counted from the board's centre, so i and j run from -7 to 7 and cell (-1, -6) lies at
// (-0.35, -2.1).
void ExpectCell(const BoardPoint& p, int i, int j) {
    EXPECT_NEAR(p.x, kCell * static_cast<float>(i), 1e-5f);
    EXPECT_NEAR(p.y, kCell * static_cast<float>(j), 1e-5f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
}

const BoardTables& Storage() { return BoardTables::Defaults(); }

TEST(BoardTablesTest, SeatsEnterAQuarterApartAndWrapJustBeforeTheirStart) {
    struct Case {
        int seat, start, wrap, startI, startJ, wrapI, wrapJ;
    };
    // Starts are 13 squares apart and the wrap square is the one before, modulo 52: seat 1 has 13
    // and 12, seat 0 has 0 and 51. A seat's normal path leaves the track one square earlier, so
    // the wrap square needs its own special index.
    const Case cases[] = {
        {0, 0, 51, -1, -6, -1, -7},
        {1, 13, 12, -6, 1, -7, 1},
        {2, 26, 25, 1, 6, 1, 7},
        {3, 39, 38, 6, -1, 7, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seat);
        EXPECT_EQ(StartSquareGlobalId(c.seat), c.start);
        EXPECT_EQ(WrapSquareGlobalId(c.seat), c.wrap);
        EXPECT_EQ(GetGlobalPosition(Storage(), c.seat, 0), c.start);
        EXPECT_EQ(GetGlobalPosition(Storage(), c.seat, CIRCULAR_ROUND_LAST_POSITION), c.wrap);
        ExpectCell(Storage().playersPathPositions[c.seat][0], c.startI, c.startJ);
        ExpectCell(Storage().globalPositions[c.wrap], c.wrapI, c.wrapJ);
    }
    EXPECT_EQ(WrapSquareGlobalId(4), -1);
    EXPECT_EQ(GetGlobalPosition(Storage(), -1, CIRCULAR_ROUND_LAST_POSITION), -1);
}

TEST(BoardTablesTest, TrackRunsTurnAtTheListedCells) {
    struct Case {
        int id, i, j;
    };
    const Case cases[] = {
        {0, -1, -6}, {4, -1, -2}, {5, -2, -1}, {10, -7, -1}, {11, -7, 0}, {12, -7, 1},
        {13, -6, 1}, {17, -2, 1}, {18, -1, 2}, {23, -1, 7},  {24, 0, 7},  {25, 1, 7},
        {26, 1, 6},  {30, 1, 2},  {31, 2, 1},  {36, 7, 1},   {37, 7, 0},  {38, 7, -1},
        {39, 6, -1}, {43, 2, -1}, {44, 1, -2}, {49, 1, -7},  {50, 0, -7}, {51, -1, -7},
    };
    ASSERT_EQ(Storage().globalPositions.size(), 52u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ExpectCell(Storage().globalPositions[c.id], c.i, c.j);
    }
    // Neighbouring squares touch all the way round (diagonally at the inner corners).
    for (int g = 0; g < 52; ++g) {
        const auto& a = Storage().globalPositions[g];
        const auto& b = Storage().globalPositions[(g + 1) % 52];
        // The larger of the two axis distances is one cell for straight and diagonal steps alike:
        // squares 4 and 5, at (-1, -2) and (-2, -1), differ by one cell on both axes.
        EXPECT_NEAR(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)), kCell, 1e-5f) << g;
    }
}

TEST(BoardTablesTest, LocalPathsWrapIntoTheirHomeColumns) {
    struct Case {
        int seat, index, globalId, i, j;
    };
    // Indices 0 to 50 map to (13 * seat + index) % 52, so seat 1 at 50 is 63 % 52 = 11. Indices 51
    // to 56 map to 100 * (seat + 1) + index - 50, so seat 3 at 56 is 406. Home-column ids
    // therefore never match another seat's token.
    const Case cases[] = {
        {0, 50, 50, 0, -7}, {0, 51, 101, 0, -6}, {0, 56, 106, 0, -1}, {1, 0, 13, -6, 1},
        {1, 50, 11, -7, 0}, {1, 51, 201, -6, 0}, {1, 56, 206, -1, 0}, {2, 12, 38, 7, -1},
        {2, 51, 301, 0, 6}, {3, 38, 25, 1, 7},   {3, 50, 37, 7, 0},   {3, 56, 406, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seat " << c.seat << " index " << c.index);
        EXPECT_EQ(GetGlobalPosition(Storage(), c.seat, c.index), c.globalId);
        ExpectCell(Storage().playersPathPositions[c.seat][c.index], c.i, c.j);
    }
    // Every track index stands on the track square of its global id.
    for (int p = 0; p < 4; ++p) {
        // Stops at 50 because index 51 already has an id above 100, far outside the 52 track
        // squares.
        for (int i = 0; i <= 50; ++i) {
            const auto& path = Storage().playersPathPositions[p][i];
            const auto& track = Storage().globalPositions[GetGlobalPosition(Storage(), p, i)];
            EXPECT_FLOAT_EQ(path.x, track.x);
            EXPECT_FLOAT_EQ(path.y, track.y);
        }
    }
}

TEST(BoardTablesTest, SafeSquaresAreStartsAndEightPastThem) {
    EXPECT_EQ(Storage().safePositionList, (std::vector<int>{0, 8, 13, 21, 26, 34, 39, 47}));
    EXPECT_TRUE(CheckIsTokenAtSafePosition(Storage(), 21));
    EXPECT_FALSE(CheckIsTokenAtSafePosition(Storage(), 22));
    EXPECT_FALSE(CheckIsTokenAtSafePosition(Storage(), -1));
    // A local track index names a safe square exactly when its global id does.
    for (int p = 0; p < 4; ++p) {
        for (int i = 0; i <= 50; ++i) {
            // Passing a local index works because the safe squares repeat every 13 squares, the
            // same distance as between starts: seat 1 at index 8 is on square 21, and both are
            // safe.
            const bool localSafe = CheckIsTokenAtSafePosition(Storage(), i);
            EXPECT_EQ(CheckIsTokenAtSafePosition(Storage(), GetGlobalPosition(Storage(), p, i)),
                      localSafe)
                << p << " " << i;
        }
    }
}

TEST(BoardTablesTest, YardTokensShareOneIdAndBadIndicesDoNotReadPastTheTable) {
    for (int p = 0; p < 4; ++p) EXPECT_EQ(GetGlobalPosition(Storage(), p, START_POSITION), -1);
    int errors = 0;
    const auto sink = engine::Log::AddCaptureSink([&](const engine::LogRecord& record) {
        if (record.level == engine::LogLevel::Error) ++errors;
    });
    // One past the last home index, one below the wrap index and one seat too many: each call must
    // return -1 and log one error.
    EXPECT_EQ(GetGlobalPosition(Storage(), 0, 57), -1);
    EXPECT_EQ(GetGlobalPosition(Storage(), 0, -3), -1);
    EXPECT_EQ(GetGlobalPosition(Storage(), 4, 10), -1);
    // The sink holds a reference to the local counter, so it has to go before the test ends.
    engine::Log::RemoveCaptureSink(sink);
    EXPECT_EQ(errors, 3);
}

TEST(BoardTablesTest, YardSpotsAndStackRows) {
    const auto& yard = Storage().playerInitialPositions;
    EXPECT_FLOAT_EQ(yard[0][0].x, -1.896f);
    EXPECT_FLOAT_EQ(yard[0][0].y, -1.255f);
    EXPECT_FLOAT_EQ(yard[2][1].x, 1.896f);
    EXPECT_FLOAT_EQ(yard[2][1].y, 1.891f);
    EXPECT_FLOAT_EQ(yard[3][3].x, 1.252f);
    EXPECT_FLOAT_EQ(yard[3][3].y, -1.891f);

    const auto& rows = Storage().TogetherAdjustmentPosition;
    ASSERT_EQ(rows.size(), 7u);
    // Row k holds the offsets for a stack of k + 2 tokens, so the seven rows cover stacks of two
    // to eight.
    for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k].size(), k + 2);
    EXPECT_FLOAT_EQ(rows[2][3].x, 0.07f);
    EXPECT_FLOAT_EQ(rows[2][3].y, -0.08f);
    EXPECT_FLOAT_EQ(rows[5][0].y, 0.115f);

    EXPECT_EQ(Storage().playerMapping[1][3], (std::vector<int>{1, 2, 3, 0}));
}

}  // namespace
}  // namespace ludo
