// The seeded corridor generator: the seed-0 maze drawn cell for cell, its
// corridors and gems, and the properties every generated maze keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/maze/grid_generator.h"
#include "toolkit/seeded_random.h"

namespace maze {
namespace {

std::vector<std::string> Rows(const TileDataArray& tiles) {
    std::vector<std::string> rows;
    // Goes from the highest y down so that the text reads like the picture. A wall is tested
    // before a gem, so a gem mark on a wall would not show.
    for (int y = tiles.height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < tiles.width(); ++x) {
            const TileData& t = tiles.at(x, y);
            row += !t.IsFree ? 'X' : (t.SpawnWithGem ? 'G' : '.');
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(SeededRandom, SeedZeroDrawsTheKnownFirstValues) {
    // The values depend on the order of the draws as well as on the seed. A change to either the
    // generator or the order would change the mazes grown from a given seed.
    toolkit::SeededRandom r(0);
    EXPECT_EQ(r.Next(0, 4), 2);
    EXPECT_EQ(r.Next(2, 12), 10);
    EXPECT_EQ(r.Next(100), 76);
}

TEST(SeededRandom, SameSeedSameDrawsAndNegativeSeedsMirror) {
    toolkit::SeededRandom a(1234), b(1234), c(-1234);
    for (int i = 0; i < 200; ++i) {
        int x = a.Next(0, 1000);
        EXPECT_EQ(x, b.Next(0, 1000));
        EXPECT_EQ(x, c.Next(0, 1000));
    }
    // INT32_MIN has no positive counterpart in 32 bits, so taking the absolute value of the seed
    // needs care here.
    toolkit::SeededRandom lowest(INT32_MIN);
    EXPECT_GE(lowest.Sample(), 0.0);
    toolkit::SeededRandom equal(7);
    // Equal bounds leave an empty range, and the draw then gives the bound itself.
    EXPECT_EQ(equal.Next(5, 5), 5);
}

TEST(GridGenerator, SeedZeroGrowsTheGoldenMaze) {
    TileDataArray tiles(20, 15);
    GridGenerator generator;
    generator.Generate(0, 2, 12, 50, tiles);
    const std::vector<std::string> expected = {
        "XXXXXXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXXXXXX", "XXX........XXXXXXXXX",
        "XXX.XXXXXX.XXXXXXXXX", "X.........GXXXXXXXXX", "X.X.XXXXXXX........X", "X.X.XXXXXXX.XXXXXX.X",
        "X.X.XXXX.......XXX.X", "X.X.XXXX.XX.XX.XXX.X", "XG.......XX.XX.XXX.X", "XXX.XXXXXXX.XX.XXX.X",
        "XXXXXXXXXXX.XX.....X", "XG..........XXXXXXXX", "XXXXXXXXXXXXXXXXXXXX"};
    EXPECT_EQ(Rows(tiles), expected);

    // Each corridor begins where the one before it ended, which is why 14 corridors have 15 nodes.
    // The gems in the drawing at (1, 1), (1, 4) and (10, 9) all sit on such nodes.
    const int corridors[14][4] = {{1, 1, 11, 1},  {11, 1, 11, 8}, {11, 8, 18, 8}, {18, 8, 18, 2}, {18, 2, 14, 2},
                                  {14, 2, 14, 6}, {14, 6, 8, 6},  {8, 6, 8, 4},   {8, 4, 1, 4},   {1, 4, 1, 9},
                                  {1, 9, 10, 9},  {10, 9, 10, 11}, {10, 11, 3, 11}, {3, 11, 3, 3}};
    // Has to stop the test on a mismatch, because the loop below indexes 14 entries.
    ASSERT_EQ(generator.allEdges().size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
        const auto* e = generator.allEdges()[i];
        EXPECT_EQ(e->Node1->X(), corridors[i][0]) << i;
        EXPECT_EQ(e->Node1->Y(), corridors[i][1]) << i;
        EXPECT_EQ(e->Node2->X(), corridors[i][2]) << i;
        EXPECT_EQ(e->Node2->Y(), corridors[i][3]) << i;
    }
    EXPECT_EQ(generator.allNodes().size(), 15u);
}

TEST(GridGenerator, EveryMazeKeepsItsBorderAndIsRepeatable) {
    for (int seed = 0; seed < 60; ++seed) {
        // Two generators and two boards, so equal results come from the seed and not from shared
        // state.
        TileDataArray a(20, 15), b(20, 15);
        GridGenerator ga, gb;
        ga.Generate(seed, 2, 12, 50, a);
        gb.Generate(seed, 2, 12, 50, b);
        EXPECT_EQ(Rows(a), Rows(b)) << seed;
        // Rows 0 and 14 and columns 0 and 19 are the rim of the 20 by 15 board, and no corridor
        // may open it.
        for (int x = 0; x < 20; ++x)
            EXPECT_FALSE(a.at(x, 0).IsFree || a.at(x, 14).IsFree) << seed;
        for (int y = 0; y < 15; ++y)
            EXPECT_FALSE(a.at(0, y).IsFree || a.at(19, y).IsFree) << seed;
        EXPECT_GE(ga.allEdges().size(), 1u);
        // 50 is the limit passed to Generate, and a maze may stop growing well before it, as seed
        // 0 does at 14 corridors.
        EXPECT_LE(ga.allEdges().size(), 50u);
    }
}

}  // namespace
}  // namespace maze
