/*
 * Checks the path search and the line search of LinesGridHelper on boards drawn as text, with x
 * along a string and y down the list. Path tests run FindWay and compare the path it returns, the
 * wave map it leaves in the helper, or both. Tables fix the tie order and the blocked cases,
 * hand-made maps fix how numbering resumes, and a slow reference search supplies the answers for
 * random boards. FindLines is checked for run length, colour, the override cell and the order of
 * its results.
 */
#include "games/lines/lines_grid_helper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lines_fixtures.h"

namespace lines {
namespace {

using testing::Board;

// As the board asks: the wave starts at the destination and searches the ball.
std::optional<Path> WayFromBall(const LinesCells& cells, GridPos ball, GridPos destination) {
    LinesGridHelper helper;
    // FindWay traces from its target back to its start, so with the ball as target the path
    // already runs from ball to destination and needs no reversing.
    return helper.FindWay(cells, cells.SizeX(), cells.SizeY(), destination[0], destination[1],
                          ball[0], ball[1]);
}

struct PathCase {
    const char* name;
    std::vector<std::string> board;
    GridPos ball;
    GridPos destination;
    std::optional<Path> expected;
};

class ShortestPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ShortestPath, FromBallToDestination) {
    const PathCase& c = GetParam();
    const auto path = WayFromBall(Board(c.board), c.ball, c.destination);
    // Has to be fatal: if a path turned up where none was expected, the comparison below would
    // dereference an empty optional.
    ASSERT_EQ(path.has_value(), c.expected.has_value());
    if (path) {
        EXPECT_EQ(*path, *c.expected);
    }
}

const std::vector<std::string> kEmpty9(9, ".........");

// Grown balls and # block the wave, lower-case previews let it through. In the first case (1, 0)
// and (0, 1) both hold wave 2 next to the ball at (0, 0), and x + 1 is tried before y + 1, so the
// path takes (1, 0). Case names become test names and must be unique and free of spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Boards, ShortestPath,
    ::testing::Values(
        // Equal choices: x - 1, then x + 1, then y - 1, then y + 1.
        PathCase{"TieGoesToXNeighbour", kEmpty9, {0, 0}, {1, 1}, Path{{0, 0}, {1, 0}, {1, 1}}},
        PathCase{"Straight", kEmpty9, {4, 4}, {6, 4}, Path{{4, 4}, {5, 4}, {6, 4}}},
        PathCase{"TieUpAndRight",
                 std::vector<std::string>(5, "....."),
                 {2, 2},
                 {4, 4},
                 Path{{2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}}},
        PathCase{"TieDownAndLeft",
                 std::vector<std::string>(5, "....."),
                 {4, 4},
                 {2, 2},
                 Path{{4, 4}, {3, 4}, {2, 4}, {2, 3}, {2, 2}}},
        PathCase{"AcrossPreviews",
                 {"Rbg..", "####.", "....."},
                 {0, 0},
                 {3, 0},
                 Path{{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        PathCase{"OntoPreview", {"Rbg..", "####."}, {0, 0}, {2, 0}, Path{{0, 0}, {1, 0}, {2, 0}}},
        PathCase{"AroundWall",
                 {"R#...", ".#.#.", "...#."},
                 {0, 0},
                 {2, 0},
                 Path{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}},
        PathCase{"DestinationEnclosed", {"R..#.", "....#"}, {0, 0}, {4, 0}, std::nullopt},
        PathCase{"BallEnclosed", {"R#...", "#...."}, {0, 0}, {4, 1}, std::nullopt},
        PathCase{"DiagonalGapIsNoWay", {".#...", "#R...", "....."}, {1, 1}, {0, 0}, std::nullopt},
        // A bound on the wave number refused these narrow boards.
        PathCase{"StripOfThree", {"R.."}, {0, 0}, {2, 0}, Path{{0, 0}, {1, 0}, {2, 0}}},
        PathCase{"StripOfTwo", {"R."}, {0, 0}, {1, 0}, Path{{0, 0}, {1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The way is forced and long: counting from 1 at the destination, the cell next to the ball gets
// wave 48, so a low limit on wave numbers would fail here.
TEST(ShortestPath, LongSnakeOnFullSizeBoard) {
    // Rows 1, 3, 5, 7 are walls with one gap at alternating ends.
    const std::vector<std::string> rows = {
        "R........", "########.", ".........", ".########", ".........",
        "########.", ".........", ".########", ".........",
    };
    const auto path = WayFromBall(Board(rows), {0, 0}, {8, 8});
    ASSERT_TRUE(path.has_value());
    // Five rows of 8 steps and four climbs of 2.
    EXPECT_EQ(path->size(), 8u * 5u + 2u * 4u + 1u);
    EXPECT_EQ(path->front(), (GridPos{0, 0}));
    EXPECT_EQ(path->back(), (GridPos{8, 8}));
    // Length and ends alone would accept a path that jumps; a step sum of 1 rules out both gaps
    // and diagonals.
    for (size_t i = 1; i < path->size(); ++i) {
        const int step = std::abs((*path)[i][0] - (*path)[i - 1][0]) +
                         std::abs((*path)[i][1] - (*path)[i - 1][1]);
        EXPECT_EQ(step, 1) << "entry " << i;
    }
}

TEST(ShortestPath, WaveNumbersCountStepsFromTheStart) {
    LinesGridHelper helper;
    // The map is indexed by x, then y, so this one-row board gives five columns of one entry. The
    // target keeps -1, and x = 4 keeps the 0 of a free cell.
    const auto path = helper.FindWay(Board({"....."}), 5, 1, 0, 0, 3, 0);
    ASSERT_TRUE(path.has_value());
    // The wave stops at the step that touches the target; nothing beyond it is
    // reached.
    EXPECT_EQ(helper.Map(), (IntMap{{1}, {2}, {3}, {-1}, {0}}));
}

TEST(ShortestPath, AWaveThatStopsGrowingEndsWithTheSameMap) {
    // The target is walled in: the wave fills the left part and stops.
    LinesGridHelper helper;
    EXPECT_FALSE(helper.FindWay(Board({"..R."}), 4, 1, 0, 0, 3, 0).has_value());
    EXPECT_EQ(helper.Map(), (IntMap{{1}, {2}, {-2}, {-1}}));
}

TEST(ShortestPath, AHandMadeMapWithHigherNumbersStillGrowsFromThem) {
    // Cell 2 already holds wave 3: the wave from the start adds nothing at
    // step 1, yet step 3 goes on from that cell to the target.
    LinesGridHelper helper;
    // This call takes a ready wave map instead of balls. With cell 1 blocked, a search that gave
    // up at the first step adding nothing would end at wave 1 and never write the 4 at x = 3.
    const auto path = helper.FindWay(IntMap{{1}, {-2}, {3}, {0}, {-1}}, 5, 1, 0, 0, 4, 0);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(helper.Map(), (IntMap{{1}, {-2}, {3}, {4}, {-1}}));
}

TEST(ShortestPath, PrintMapWritesOneLinePerColumn) {
    testing::LogCapture log;
    LinesGridHelper helper;
    ASSERT_TRUE(helper.FindWay(Board({"R."}), 2, 1, 1, 0, 0, 0).has_value());
    helper.PrintMap();
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Map: \n-1, \n 1, \n"));
}

// The wave as the rule states it, step by step over the whole board, and
// the trace down the lowest neighbour (x - 1, x + 1, y - 1, y + 1 on ties):
// the answers the search must give, whatever it does to be quick.
struct PlainWave {
    IntMap map;
    std::optional<Path> path;
};

// Scans the whole board once per wave number, then walks down from the target. Its cell codes and
// tie order must stay those of FindWay, since the random test compares both the map and the path.
PlainWave PlainWaveOn(const LinesCells& cells, GridPos start, GridPos target) {
    const int sx = cells.SizeX(), sy = cells.SizeY();
    PlainWave out;
    out.map.assign(static_cast<size_t>(sx), std::vector<int>(static_cast<size_t>(sy), 0));
    auto at = [&](int x, int y) -> int& {
        return out.map[static_cast<size_t>(x)][static_cast<size_t>(y)];
    };
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < sx && y < sy; };
    for (int x = 0; x < sx; ++x)
        for (int y = 0; y < sy; ++y)
            at(x, y) = (!cells.At(x, y) || cells.At(x, y)->IsPreview()) ? 0 : -2;
    // Written after the fill, so a ball on either end does not block it. The target comes second:
    // if both are the same cell, no 1 is left, the first wave adds nothing and the answer is no
    // path.
    at(start[0], start[1]) = 1;
    at(target[0], target[1]) = -1;
    const GridPos steps[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    bool reached = false;
    for (int wave = 1; wave <= sx * sy && !reached; ++wave) {
        bool grew = false;
        for (int x = 0; x < sx; ++x)
            for (int y = 0; y < sy; ++y) {
                // Cells filled during this scan hold wave + 1, so they wait for the next pass even
                // though the map is changed while being scanned.
                if (at(x, y) != wave) continue;
                for (const GridPos& d : steps) {
                    if (!inside(x + d[0], y + d[1])) continue;
                    int& v = at(x + d[0], y + d[1]);
                    if (v == 0) v = wave + 1, grew = true;
                    // Sets a flag instead of leaving the loops: the rest of this wave still gets
                    // its numbers, and the map comparison depends on that.
                    if (v == -1) reached = true;
                }
            }
        if (!grew) break;
    }
    if (!reached) return out;
    Path path{target};
    GridPos current = target;
    while (at(current[0], current[1]) != 1) {
        GridPos best{-1, -1};
        // The target takes one cell, so a wave number is at most sx * sy - 1 and passes the strict
        // comparison. On a strip of two the bound is 2 and the start's 1 is accepted.
        int bound = sx * sy;
        for (const GridPos& d : steps) {
            const int x = current[0] + d[0], y = current[1] + d[1];
            // Testing for positive numbers skips walls, unreached cells and the target. Strictly
            // lower means that an equal neighbour later in steps does not replace an earlier one,
            // which gives the tie order.
            if (inside(x, y) && at(x, y) > 0 && at(x, y) < bound) best = {x, y}, bound = at(x, y);
        }
        if (best[0] < 0) break;
        path.push_back(best);
        current = best;
    }
    out.path = path;
    return out;
}

TEST(ShortestPath, GivesThePlainWavesAnswersOnRandomBoards) {
    // The fixed seed makes a failing round repeatable. Unsigned arithmetic wraps, and the shift
    // drops the low bits, which repeat soonest in this kind of generator. The argument of next
    // must not be 0.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    int reachable = 0, unreachable = 0;
    for (int round = 0; round < 3000; ++round) {
        // Rounds divisible by 5 draw a width of 1 to 9 and those divisible by 7 such a height;
        // round 35 draws both, round 1 is 9 by 9.
        const int sx = round % 5 == 0 ? 1 + static_cast<int>(next(9)) : 9;
        const int sy = round % 7 == 0 ? 1 + static_cast<int>(next(9)) : 9;
        const uint32_t fill = next(70);
        LinesCells cells(sx, sy);
        for (int x = 0; x < sx; ++x)
            for (int y = 0; y < sy; ++y)
                if (next(100) < fill)
                    cells.At(x, y) = LinesBallData{
                        LinesBallType::red,
                        next(4) == 0 ? LinesBallState::Origin : LinesBallState::Normal};
        // Inside braces x is drawn before y, which keeps the sequence of draws fixed. Start and
        // target may hold balls or coincide.
        const GridPos start{static_cast<int>(next(static_cast<uint32_t>(sx))),
                            static_cast<int>(next(static_cast<uint32_t>(sy)))};
        const GridPos target{static_cast<int>(next(static_cast<uint32_t>(sx))),
                             static_cast<int>(next(static_cast<uint32_t>(sy)))};
        const PlainWave expected = PlainWaveOn(cells, start, target);
        LinesGridHelper helper;
        const auto path = helper.FindWay(cells, sx, sy, start[0], start[1], target[0], target[1]);
        ASSERT_EQ(path.has_value(), expected.path.has_value()) << "round " << round;
        if (path) {
            EXPECT_EQ(*path, *expected.path) << "round " << round;
            ++reachable;
        } else {
            ++unreachable;
        }
        EXPECT_EQ(helper.Map(), expected.map) << "round " << round;
    }
    // Both answers were put to the test.
    EXPECT_GT(reachable, 500);
    EXPECT_GT(unreachable, 500);
}

TEST(ShortestPath, AHandMadeMapWithSeveralStartsGrowsFromEachOfThem) {
    // Two cells hold 1: the wave grows from both, and the trace descends to
    // the nearer one.
    LinesGridHelper helper;
    // Wave 1 fills x = 1 and x = 5; wave 2 fills x = 2 and touches the target from x = 5, so x = 3
    // stays 0. The path ends at (6, 0) and not at the start passed in, because the trace stops at
    // the 1 it meets.
    const auto path = helper.FindWay(IntMap{{1}, {0}, {0}, {0}, {-1}, {0}, {1}}, 7, 1, 0, 0, 4, 0);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, (Path{{4, 0}, {5, 0}, {6, 0}}));
    EXPECT_EQ(helper.Map(), (IntMap{{1}, {2}, {3}, {0}, {-1}, {2}, {1}}));
}

struct LineCase {
    const char* name;
    std::vector<std::string> board;
    GridPos overrideCell;
    LinesBallType overrideType;
    Lines expected;
};

class LineFinder : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineFinder, FindsRuns) {
    const LineCase& c = GetParam();
    const LinesCells cells = Board(c.board);
    LinesGridHelper helper;
    EXPECT_EQ(helper.FindLines(cells, cells.SizeX(), cells.SizeY(), c.overrideCell[0],
                               c.overrideCell[1], c.overrideType),
              c.expected);
}

// Matches no cell, so the board is read as drawn and the red passed along with it has no effect.
constexpr GridPos kNone{-1, -1};
constexpr auto kRed = LinesBallType::red;

// A line needs five equal grown balls. In RRRrRRR.. the preview leaves two runs of three; reading
// x = 3 as red joins them into one of seven, while green keeps both too short. Cells are listed by
// ascending x, or by ascending y in a column, so the anti-diagonal starts at (0, 4).
INSTANTIATE_TEST_SUITE_P(
    Boards, LineFinder,
    ::testing::Values(
        LineCase{"FourAreNoLine", {"RRRR.....", "........."}, kNone, kRed, {}},
        LineCase{"FiveInARow",
                 {"RRRRR....", "........."},
                 kNone,
                 kRed,
                 {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}},
        LineCase{"NineInARow",
                 {"GGGGGGGGG", "........."},
                 kNone,
                 kRed,
                 {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}}},
        LineCase{"RunEndingAtBorder",
                 {"RR..GGGGG", "........."},
                 kNone,
                 kRed,
                 {{{4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}}},
        LineCase{"OtherColourEndsRun",
                 {"RRRRRGGGG"},
                 kNone,
                 kRed,
                 {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}},
        LineCase{"Column",
                 {"..B", "..B", "..B", "..B", "..B", "..."},
                 kNone,
                 kRed,
                 {{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}}},
        LineCase{"Diagonal",
                 {"Y....", ".Y...", "..Y..", "...Y.", "....Y"},
                 kNone,
                 kRed,
                 {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}}},
        LineCase{"AntiDiagonal",
                 {"....T", "...T.", "..T..", ".T...", "T...."},
                 kNone,
                 kRed,
                 {{{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}}},
        LineCase{"DiagonalOffTheCorner",
                 {"......", "N.....", ".N....", "..N...", "...N..", "....N."},
                 kNone,
                 kRed,
                 {{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}}},
        // Columns come first, so the shared ball is listed in both lines.
        LineCase{
            "CrossingLines",
            {"..R..", "..R..", "RRRRR", "..R..", "..R.."},
            kNone,
            kRed,
            {{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}}},
        LineCase{"PreviewBreaksRun", {"RRRrRRR.."}, kNone, kRed, {}},
        LineCase{"OverrideJoinsRuns",
                 {"RRRrRRR.."},
                 {3, 0},
                 kRed,
                 {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}}},
        LineCase{"OverrideOfOtherColour", {"RRRrRRR.."}, {3, 0}, LinesBallType::green, {}},
        LineCase{"OverrideOnEmptyCell",
                 {"RR.RR...."},
                 {2, 0},
                 kRed,
                 {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}},
        LineCase{"PreviewsAreNoLine", {"rrrrr...."}, kNone, kRed, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Different colours keep the runs apart: a red column at x = 8, a blue row at y = 8 and two green
// diagonals that share (2, 2).
TEST(LineFinderOrder, ColumnsRowsAntiDiagonalsDiagonals) {
    const std::vector<std::string> rows = {
        "G...G...R", ".G.G....R", "..G.....R", ".G.G....R", "G...G...R",
        ".........", ".........", ".........", "BBBBB....",
    };
    const LinesCells cells = Board(rows);
    LinesGridHelper helper;
    const Lines lines = helper.FindLines(cells, 9, 9, -1, -1, LinesBallType::red);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (Line{{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}}));
    EXPECT_EQ(lines[1], (Line{{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}}));
    EXPECT_EQ(lines[2], (Line{{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}));
    EXPECT_EQ(lines[3], (Line{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
}

}  // namespace
}  // namespace lines
