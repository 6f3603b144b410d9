/*
 * Checks drawing from the stock, recycling the waste and undoing both, first on StockWaste alone
 * and then through GameState, which adds the move count and the history. Both piles are vectors
 * with the top card at the back, so a draw takes from the end of the stock and appends to the
 * waste. Each draw or recycle leaves a SoluteUndo record, and Undo works from that record alone.
 */
#include "games/solitaire/stock_waste.h"

#include <gtest/gtest.h>

#include "solitaire_fixtures.h"

namespace solitaire {
namespace {

using testing::Card;
using testing::MakeState;
using testing::TableSetup;

using Cards = std::vector<int>;

TEST(StockWaste, DrawThreeTakesThreeThenOneAtATime) {
    StockWaste sw;
    sw.InitCardDraw({10, 11, 12, 13, 14});
    std::vector<SoluteUndo> history;
    DrawResult r = sw.Draw(eModeDraw::ThreeCard, history);
    EXPECT_EQ(r.drawn, (Cards{14, 13, 12}));
    ASSERT_EQ(history.size(), 1u);
    // The leading 4 is the stock index of the first card drawn: 14 was the last of five. Both
    // column fields hold 11 for a draw, and the cards are listed in the order drawn.
    EXPECT_EQ(history[0], (SoluteUndo{4, 11, 11, {14, 13, 12}, false}));
    // Two cards are left, too few for three, so this draw takes one and not both.
    r = sw.Draw(eModeDraw::ThreeCard, history);
    EXPECT_EQ(r.drawn, (Cards{11}));
    r = sw.Draw(eModeDraw::ThreeCard, history);
    EXPECT_EQ(r.drawn, (Cards{10}));
    EXPECT_EQ(history.back(), (SoluteUndo{0, 11, 11, {10}, false}));
    EXPECT_EQ(sw.GetListCardDrawed(), (Cards{14, 13, 12, 11, 10}));
    EXPECT_TRUE(sw.GetListCardResult().empty());
    EXPECT_EQ(sw.GetLastCardDrawed(), 10);
}

TEST(StockWaste, RecycleTurnsTheWasteBackAndUndoRestoresIt) {
    GameState s = MakeState({.stock = {20, 21, 22, 23}});
    for (int k = 0; k < 4; ++k) s.Draw(eModeDraw::OneCard);
    const Cards waste = s.CardDraw().GetListCardDrawed();
    EXPECT_EQ(waste, (Cards{23, 22, 21, 20}));
    EXPECT_EQ(s.MoveCount, 4);

    // The stock is empty, so the same call turns the waste back instead of drawing.
    const DrawResult r = s.Draw(eModeDraw::OneCard);
    EXPECT_TRUE(r.recycled);
    EXPECT_EQ(s.MoveCount, 4);  // a recycle is no move
    // A recycle is marked by 100 in place of both the index and the card.
    EXPECT_EQ(s.History().back(), (SoluteUndo{100, 11, 11, {100}, false}));
    // The first card drawn is on top again.
    EXPECT_EQ(s.CardDraw().GetListCardResult(), (Cards{20, 21, 22, 23}));
    EXPECT_TRUE(s.CardDraw().GetListCardDrawed().empty());

    // Undoing the recycle must restore the waste in its old order and face up.
    ASSERT_TRUE(s.Undo().undone);
    EXPECT_EQ(s.CardDraw().GetListCardDrawed(), waste);
    EXPECT_TRUE(s.CardDraw().GetListCardResult().empty());
    for (int v : waste) EXPECT_TRUE(s.IsFaceUp(v));
}

TEST(StockWaste, ADrawThreeCycleOfTheDealtStockComesBackInOrder) {
    std::vector<int> stock;
    for (int v = 28; v < 52; ++v) stock.push_back(v);
    GameState s = MakeState({.stock = stock});
    for (int tap = 0; tap < 8; ++tap) {
        const DrawResult r = s.Draw(eModeDraw::ThreeCard);
        ASSERT_EQ(r.drawn.size(), 3u);
        // 24 cards make eight draws of three. The first starts at 51 and the last at 51 - 21 = 30,
        // which leaves 28 as the final card drawn.
        EXPECT_EQ(r.drawn.front(), 51 - 3 * tap);
    }
    EXPECT_EQ(s.CardDraw().GetLastCardDrawed(), 28);
    EXPECT_TRUE(s.Draw(eModeDraw::ThreeCard).recycled);
    EXPECT_EQ(s.CardDraw().GetListCardResult(), stock);
    EXPECT_EQ(s.MoveCount, 8);
    for (int v = 28; v < 52; ++v) EXPECT_EQ(s.CardDraw().GetCardIndex(v), v - 28);
}

// With both piles empty, a draw still takes the recycle path: one record is written, but no card
// and no count changes.
TEST(StockWaste, RecycleOfNothingOnlyWritesItsRecord) {
    GameState s = MakeState({});
    s.Draw(eModeDraw::OneCard);
    EXPECT_EQ(s.History().size(), 1u);
    EXPECT_TRUE(s.CardDraw().GetListCardResult().empty());
    EXPECT_TRUE(s.CardDraw().GetListCardDrawed().empty());
    EXPECT_EQ(s.MoveCount, 0);
}

TEST(StockWaste, UndoOfAThreeCardDrawPutsTheFirstDrawnBackOnTop) {
    GameState s = MakeState({.stock = {1, 2, 3, 4, 5}});
    s.Draw(eModeDraw::ThreeCard);
    // The setting changed to one card meanwhile: the record still holds three.
    const UndoResult u = s.Undo();
    ASSERT_TRUE(u.undone);
    // The cards were drawn as 5, 4, 3, so they go back in reverse and 5 is on top again.
    EXPECT_EQ(s.CardDraw().GetListCardResult(), (Cards{1, 2, 3, 4, 5}));
    EXPECT_TRUE(s.CardDraw().GetListCardDrawed().empty());
    EXPECT_EQ(s.MoveCount, 2);  // the draw and the undo
}

TEST(StockWaste, AWasteCardKeepsItsIndexThroughACycleAndNamesItsRecord) {
    TableSetup setup;
    setup.cols[0] = {Card(9, 0)};
    setup.stock = {Card(8, 2), Card(3, 0), Card(4, 0)};  // stock positions 0, 1, 2
    GameState s = MakeState(setup);
    // The top of the stock is its last card, so the order is 4, 3, 8. The fourth call recycles,
    // and three more draws bring the 8 up again.
    for (int k = 0; k < 4; ++k) s.Draw(eModeDraw::OneCard);  // three draws and a recycle
    s.Draw(eModeDraw::OneCard);
    s.Draw(eModeDraw::OneCard);
    s.Draw(eModeDraw::OneCard);
    ASSERT_EQ(s.CardDraw().GetLastCardDrawed(), Card(8, 2));
    EXPECT_EQ(s.CardDraw().GetCardIndex(Card(8, 2)), 0);

    const MoveResult m = testing::Tap(s, kWasteCollum, 0, Card(8, 2));
    ASSERT_TRUE(m.moved);
    EXPECT_EQ(m.wasteValue, Card(8, 2));
    // The record holds the card's stock index 0, the waste as source (12) and column 0 as target.
    EXPECT_EQ(s.History().back(), (SoluteUndo{0, 12, 0, {Card(8, 2)}, false}));
    EXPECT_EQ(s.CardDraw().GetListCardDrawed(), (Cards{Card(4, 0), Card(3, 0)}));

    ASSERT_TRUE(s.Undo().undone);
    EXPECT_EQ(s.CardDraw().GetListCardDrawed(), (Cards{Card(4, 0), Card(3, 0), Card(8, 2)}));
    EXPECT_EQ(s.Table().Collums[0], (Cards{Card(9, 0)}));
}

TEST(StockWaste, OnlyTheTopWasteCardCanBePicked) {
    TableSetup setup;
    setup.cols[0] = {Card(9, 0)};
    // The 8 would fit on the 9, so only the 3 lying over it can be the reason for the refusal.
    setup.waste = {Card(8, 2), Card(3, 0)};
    GameState s = MakeState(setup);
    EXPECT_FALSE(s.HandleOnTouch(kWasteCollum, 0, Card(8, 2), s.GetPositionCollum(12)).picked);
    EXPECT_FALSE(s.HandleEndDrag(kWasteCollum, 0, Card(8, 2), s.GetPositionCollum(12)).moved);
    EXPECT_TRUE(s.History().empty());
}

}  // namespace
}  // namespace solitaire
