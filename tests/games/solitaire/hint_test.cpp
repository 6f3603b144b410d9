#include <gtest/gtest.h>

#include "games/solitaire/rule.h"
#include "solitaire_fixtures.h"

namespace solitaire {
namespace {

using testing::Card;
using testing::MakeState;
using testing::TableSetup;

std::vector<std::vector<int>> Sources(const std::vector<Hint>& hints) {
    std::vector<std::vector<int>> out;
    for (const Hint& h : hints) out.push_back({h.Collum, h.Index});
    return out;
}

TEST(Hint, KingAtTheBottomIsNotMovedToAnEmptyColumn) {
    TableSetup setup;
    setup.cols[0] = {Card(13, 0)};
    setup.cols[1] = {Card(5, 1), Card(13, 2)};
    setup.flips = {0, 1};
    setup.stock = {Card(2, 3)};
    GameState s = MakeState(setup);
    const HintResult r = s.HandleCheckHint(eModeDraw::OneCard);
    ASSERT_EQ(r.hints.size(), 1u);
    EXPECT_EQ(r.hints[0].Collum, 1);
    EXPECT_EQ(r.hints[0].Index, 1);
    EXPECT_EQ(r.hints[0].ListDes, (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST(Hint, RunBetweenTwoEqualParentsIsNotUseful) {
    TableSetup setup;
    setup.cols[0] = {Card(13, 0), Card(12, 2)};  // Queen on a face-up King
    setup.cols[1] = {Card(13, 1)};
    setup.cols[2] = {Card(4, 0), Card(12, 3)};  // Queen on a face-down card
    setup.flips = {0, 0, 1};
    setup.stock = {Card(2, 3)};
    GameState s = MakeState(setup);
    const HintResult r = s.HandleCheckHint(eModeDraw::OneCard);
    // Only column 2's Queen, whose move uncovers a card, onto the free King.
    EXPECT_EQ(Sources(r.hints), (std::vector<std::vector<int>>{{2, 1}}));
    EXPECT_EQ(r.hints[0].ListDes, (std::vector<int>{1}));
    EXPECT_EQ(r.hints[0].ListCard, (std::vector<int>{Card(12, 3)}));
}

TEST(Hint, PlacesAndTheWasteCard) {
    TableSetup setup;
    setup.cols[0] = {Card(3, 0), Card(6, 2)};
    setup.cols[3] = {Card(9, 0), Card(8, 2), Card(7, 0)};
    setup.cols[7] = {Card(1, 2)};
    setup.flips = {1, 0, 0, 1};
    setup.waste = {Card(4, 3), Card(2, 2)};
    GameState s = MakeState(setup);
    const HintResult r = s.HandleCheckHint(eModeDraw::ThreeCard);
    ASSERT_EQ(r.hints.size(), 2u);
    // The 6 uncovers a face-down card: onto the 7 of column 3.
    const TableLayout& l = s.Layout();
    EXPECT_EQ(r.hints[0].ListDes, (std::vector<int>{3}));
    ASSERT_EQ(r.hints[0].ListPos.size(), 1u);
    EXPECT_EQ(r.hints[0].ListPos[0],
              (Point3{l.PosCollums[3].x, l.PosCollums[3].y - 3 * l.CARD_RATIO, -2.0f}));
    // The waste's 2 goes to the foundation first; its hint has no column.
    EXPECT_EQ(r.hints[1].Collum, 0);
    EXPECT_EQ(r.hints[1].Index, 0);
    EXPECT_EQ(r.hints[1].ListCard, (std::vector<int>{Card(2, 2)}));
    EXPECT_EQ(r.hints[1].ListDes, (std::vector<int>{7}));
    EXPECT_FALSE(r.highlightStock);
}

TEST(Hint, NoHintLightsTheStockAndMayLose) {
    TableSetup setup;
    setup.cols[0] = {Card(9, 0)};
    setup.waste = {Card(4, 1)};
    GameState s = MakeState(setup);
    HintResult r = s.HandleCheckHint(eModeDraw::OneCard);
    EXPECT_TRUE(r.hints.empty());
    EXPECT_TRUE(r.highlightStock);
    EXPECT_TRUE(r.lost);

    setup.stock = {Card(5, 2)};
    GameState withStock = MakeState(setup);
    r = withStock.HandleCheckHint(eModeDraw::OneCard);
    EXPECT_TRUE(r.highlightStock);
    EXPECT_FALSE(r.lost);
}

// Nothing else moves: the only progress is to take the 4 off the 5 so that
// the 5 can go to its foundation. With no stock left this was called a loss.
TEST(Hint, RunLeavesAParentThatCanGoToItsFoundation) {
    TableSetup setup;
    setup.cols[0] = {Card(6, 2), Card(5, 0), Card(4, 2)};
    setup.cols[1] = {Card(5, 1)};
    setup.cols[7] = {Card(1, 0), Card(2, 0), Card(3, 0), Card(4, 0)};
    GameState s = MakeState(setup);
    const HintResult r = s.HandleCheckHint(eModeDraw::OneCard);
    EXPECT_EQ(Sources(r.hints), (std::vector<std::vector<int>>{{0, 2}}));
    ASSERT_FALSE(r.hints.empty());
    EXPECT_EQ(r.hints[0].ListDes, (std::vector<int>{1}));
    EXPECT_FALSE(r.lost);
}

// The 3 on the foundation comes down onto the 4 so that the waste's 2 can go
// onto it; the hint names the foundation card and its tableau places.
TEST(Hint, FoundationCardComesDownToCarryTheWasteCard) {
    TableSetup setup;
    setup.cols[0] = {Card(4, 2)};
    setup.cols[7] = {Card(1, 0), Card(2, 0), Card(3, 0)};
    setup.waste = {Card(2, 2)};
    GameState s = MakeState(setup);
    const HintResult r = s.HandleCheckHint(eModeDraw::OneCard);
    EXPECT_FALSE(r.lost);
    ASSERT_EQ(Sources(r.hints), (std::vector<std::vector<int>>{{7, 2}}));
    EXPECT_EQ(r.hints[0].ListCard, (std::vector<int>{Card(3, 0)}));
    EXPECT_EQ(r.hints[0].ListDes, (std::vector<int>{0}));
    ASSERT_EQ(r.hints[0].ListPos.size(), 1u);

    // Deeper in the waste the card gives no hint yet, but the game is not lost:
    // cycling the waste brings it up.
    setup.waste = {Card(2, 2), Card(9, 1)};
    GameState deeper = MakeState(setup);
    const HintResult d = deeper.HandleCheckHint(eModeDraw::OneCard);
    EXPECT_TRUE(d.hints.empty());
    EXPECT_TRUE(d.highlightStock);
    EXPECT_FALSE(d.lost);
}

}  // namespace
}  // namespace solitaire
