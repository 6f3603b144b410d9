// Row generation with a seeded source: the opening, the caps next to
// barrages, the spacing of blocks and barrages, and the bars.
#include <gtest/gtest.h>

#include <random>

#include "engine/testing/harness.h"
#include "games/snake/rules/row_generator.h"

namespace snake {
namespace {

RowRandom Seeded(unsigned seed) {
    // Shared, so that both functions draw from one sequence and the engine lives as long as either
    // of them.
    auto engine = std::make_shared<std::mt19937>(seed);
    // The upper bound is exclusive here but inclusive in the distribution, hence hi - 1. An empty
    // range returns lo, since the distribution requires its bounds in order.
    return RowRandom{[engine](int lo, int hi) { return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi - 1)(*engine); },
                     [engine] { return std::uniform_real_distribution<float>(0, 1)(*engine); }};
}

int Blocks(const Row& r) {
    int n = 0;
    for (auto& c : r.cells) n += c.kind == RowCell::Kind::Block;
    return n;
}
int Items(const Row& r) {
    int n = 0;
    for (auto& c : r.cells) n += c.kind == RowCell::Kind::Item;
    return n;
}

TEST(RowGenerator, TheOpeningHasItemsThenACappedBarrageThenAnEmptyStretch) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        RowGenerator g(RowSettings{}, Seeded(seed));
        g.Reset();
        int items = 0;
        for (int line = 0; line < 5; ++line) {
            Row r = g.SpawnRow(5);
            EXPECT_FALSE(r.blockLine);
            EXPECT_TRUE(r.barsRightOf.empty());
            items += Items(r);
        }
        // Where the items fall depends on the seed, so only their total over the five lines is
        // fixed.
        EXPECT_EQ(items, 3);
        Row barrage = g.SpawnRow(5);
        EXPECT_TRUE(barrage.barrage);
        EXPECT_EQ(Blocks(barrage), 5);
        for (auto& c : barrage.cells) {
            EXPECT_GE(c.value, 1);
            EXPECT_LE(c.value, 2);  // capped at half of five balls
        }
        EXPECT_TRUE(barrage.barsRightOf.empty());
        for (int line = 6; line <= 9; ++line) {
            Row r = g.SpawnRow(5);
            EXPECT_EQ(Blocks(r) + Items(r), 0) << line;
            EXPECT_TRUE(r.barsRightOf.empty());
            EXPECT_EQ(r.blockLine, line == 9);
        }
        EXPECT_FALSE(g.SecondPhase());
    }
}

TEST(RowGenerator, LaterRowsKeepTheirSpacingAndCaps) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        RowGenerator g(RowSettings{}, Seeded(seed));
        g.Reset();
        for (int i = 0; i < 10; ++i) g.SpawnRow(12);
        int ordinarySinceBarrage = 1;  // row 9 counts as one
        bool seenBarrage = false;
        for (int i = 0; i < 400; ++i) {
            Row r = g.SpawnRow(12);
            // A bar stands to the right of its column, and the last of the five columns, index 4,
            // has no neighbour there.
            for (int bar : r.barsRightOf) EXPECT_LT(bar, 4);
            if (!r.blockLine) {
                EXPECT_TRUE(r.barsRightOf.empty());
            }
            if (r.barrage) {
                // Two to four ordinary block lines lie between barrages. Rows that are not block
                // lines do not count.
                EXPECT_GE(ordinarySinceBarrage, 2);
                EXPECT_LE(ordinarySinceBarrage, 4);
                ordinarySinceBarrage = 0;
                seenBarrage = true;
                // With 12 balls a barrage fills the whole width.
                for (auto& c : r.cells) EXPECT_EQ(c.kind, RowCell::Kind::Block);
            } else if (r.blockLine) {
                ++ordinarySinceBarrage;
                for (size_t c = 1; c < r.cells.size(); ++c)
                    EXPECT_FALSE(r.cells[c].kind == RowCell::Kind::Block && r.cells[c - 1].kind == RowCell::Kind::Block);
                // Without neighbours, five cells can hold three blocks at most, in columns 0, 2
                // and 4.
                EXPECT_LE(Blocks(r), 3);
            }
        }
        // Without this, a generator that dealt no barrage at all would pass the spacing checks.
        EXPECT_TRUE(seenBarrage);
    }
}

// Half of one ball is 0 in whole numbers, and a block capped at 0 is left out. The barrage still
// counts as one but leaves the way open for a snake that could not break through.
TEST(RowGenerator, AOneBallSnakeMeetsAGapInTheWeakColumn) {
    RowSettings s;
    s.startingBallCount = 0;
    RowGenerator g(s, Seeded(3));
    g.Reset();
    for (int i = 0; i < 5; ++i) g.SpawnRow(1);
    Row barrage = g.SpawnRow(1);
    ASSERT_TRUE(barrage.barrage);
    EXPECT_EQ(Blocks(barrage), 0);  // every block of the opening barrage is capped at 0
}

TEST(RowGenerator, AnOpeningAskingForMoreItemsThanCellsIsClamped) {
    // Captures the log message checked at the end.
    engine::testing::Harness h;
    RowSettings s;
    // One line of five cells cannot take nine items. The generator places five and logs the
    // mismatch, where a search for a ninth free cell could not end.
    s.startingIntervalHeight = 1;
    s.startingBallCount = 9;
    RowGenerator g(s, Seeded(1));
    g.Reset();
    EXPECT_EQ(g.StartingPhaseBallCoordinates().size(), 5u);
    EXPECT_TRUE(h.Logged("The opening asks for 9 items in 5 cells"));
}

}  // namespace
}  // namespace snake
