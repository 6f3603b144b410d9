/*
 * Tests which cards may be lifted, where they may land and which column a pointer position
 * selects. Columns 0 to 6 are the tableau and 7 to 10 the foundations. The rule tests build a
 * table from literal card lists and call the static Rule checks on it, so no deal or game state
 * takes part; the layout test works on plain coordinates. In the cases suits 0 and 1 share one
 * colour, suits 2 and 3 the other.
 */
#include "games/solitaire/rule.h"

#include <gtest/gtest.h>

#include "solitaire_fixtures.h"

namespace solitaire {
namespace {

using testing::Card;
using testing::TestLayout;

// Lists are in column order, each from the bottom card to the top one. Columns left out keep the
// state a new TableColumns has, so a case may omit trailing foundations.
TableColumns Columns(const std::vector<std::vector<int>>& cols) {
    TableColumns t;
    for (size_t c = 0; c < cols.size(); ++c) t.Collums[c] = cols[c];
    t.UpdateAllCollum();
    return t;
}

struct PickCase {
    const char* name;
    std::vector<int> column;
    int index;
    bool expected;
};

// The run reaches from the index to the top of the column, and each neighbouring pair in it has to
// fit. Queen, Jack, 9 at index 0 starts with a good pair and still fails at Jack to 9, which a
// check of the first pair alone would miss.
TEST(Rule, PickUpNeedsAnAlternatingDescendingRun) {
    const PickCase cases[] = {
        {"single top card", {Card(9, 0)}, 0, true},
        {"top of a pile", {Card(2, 0), Card(9, 2)}, 1, true},
        {"good run", {Card(10, 0), Card(9, 2), Card(8, 1)}, 0, true},
        {"same colour", {Card(10, 0), Card(9, 1)}, 0, false},
        {"rank gap", {Card(10, 0), Card(8, 2)}, 0, false},
        // A 9 lying on a Jack above a correct pair blocks everything below it.
        {"skip higher up", {Card(12, 0), Card(11, 2), Card(9, 1)}, 0, false},
        {"skip higher up, middle", {Card(12, 0), Card(11, 2), Card(9, 1)}, 1, false},
        {"index past the top", {Card(9, 0)}, 3, false},
    };
    for (const auto& c : cases) {
        const TableColumns t = Columns({c.column});
        EXPECT_EQ(Rule::CheckInCollum(t, c.index, 0), c.expected) << c.name;
    }
}

TEST(Rule, OnlyAFoundationsTopCardComesOff) {
    const TableColumns t =
        Columns({{}, {}, {}, {}, {}, {}, {}, {Card(1, 0), Card(2, 0), Card(3, 0)}});
    EXPECT_TRUE(Rule::CheckInCollum(t, 2, 7));
    EXPECT_FALSE(Rule::CheckInCollum(t, 1, 7));
    EXPECT_TRUE(Rule::CheckInCollum(t, 0, kWasteCollum));
}

struct TargetCase {
    const char* name;
    std::vector<std::vector<int>> cols;
    std::vector<int> moving;
    std::vector<int> expected;
};

// Targets are compared in order: foundations before tableau columns, lower index first within
// each. The lone 5 of suit 3 gives 7, then 0; with a 4 lying on it, the same 5 gives just 0.
TEST(Rule, LegalTargetsInTargetOrder) {
    const TargetCase cases[] = {
        {"king to every empty column",
         {{Card(5, 0)}, {}, {Card(3, 1)}, {}, {Card(2, 2)}, {Card(7, 3)}, {}},
         {Card(13, 2)},
         {1, 3, 6}},
        {"non-king never to an empty column", {{}, {}, {}, {}, {}, {}, {}}, {Card(12, 2)}, {}},
        {"ace to empty foundations, lower first",
         {{Card(4, 0)}, {}, {}, {}, {}, {}, {}, {Card(1, 1)}, {}, {Card(1, 2)}, {}},
         {Card(1, 3)},
         {8, 10}},
        {"alternating colour, one rank lower",
         {{Card(9, 0)},
          {Card(9, 2)},
          {Card(10, 0)},
          {Card(10, 1)},
          {Card(10, 3)},
          {Card(8, 2)},
          {}},
         {Card(9, 2)},
         {2, 3}},
        {"foundation by suit ascending, before the tableau",
         {{Card(6, 0)},
          {},
          {},
          {},
          {},
          {},
          {},
          {Card(1, 3), Card(2, 3), Card(3, 3), Card(4, 3)},
          {Card(1, 2), Card(2, 2), Card(3, 2), Card(4, 2)},
          {},
          {}},
         {Card(5, 3)},
         {7, 0}},
        {"a run never goes to a foundation",
         {{Card(6, 0)}, {}, {}, {}, {}, {}, {}, {Card(1, 3), Card(2, 3), Card(3, 3), Card(4, 3)}},
         {Card(5, 3), Card(4, 0)},
         {0}},
        {"foundation needs exactly one rank lower",
         {{}, {}, {}, {}, {}, {}, {}, {Card(1, 3), Card(2, 3)}},
         {Card(4, 3)},
         {}},
    };
    for (const auto& c : cases) {
        const TableColumns t = Columns(c.cols);
        std::vector<int> result;
        Rule::CheckAllCollum(t, c.moving.front(), result, c.moving);
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

TEST(Layout, ColumnUnderThePointer) {
    const TableLayout l = TestLayout();
    // Foundations stand above tableau columns 0..3 at the same x.
    EXPECT_EQ(l.PosCollums[7].x, l.PosCollums[0].x);
    EXPECT_GT(l.PosCollums[7].y, l.PosCollums[0].y);
    EXPECT_EQ(l.ComputeCurrentIndex(l.PosCollums[3], 0), 3);
    EXPECT_EQ(l.ComputeCurrentIndex(l.PosCollums[8], 0), 8);
    // A point 3 units below the column's position still selects it, since y grows upwards and a
    // tableau column is reached below its start.
    EXPECT_EQ(l.ComputeCurrentIndex({l.PosCollums[5].x, l.PosCollums[5].y - 3.0f}, 0), 5);
    // Over the source only: the source itself.
    EXPECT_EQ(l.ComputeCurrentIndex(l.PosCollums[4], 4), 4);
    // Between two columns, beyond the padding: nothing but the source.
    const float gap = (l.PosCollums[1].x + l.PosCollums[2].x) / 2.0f;
    // The midpoint between columns 1 and 2 resolves to 1, although the source passed in is 6.
    EXPECT_EQ(l.ComputeCurrentIndex({gap, l.PosCollums[1].y}, 6), 1);
    EXPECT_EQ(l.ComputeCurrentIndex({l.PositionOrigin.x + 5.0f, 0.0f}, 6), 6);
}

}  // namespace
}  // namespace solitaire
