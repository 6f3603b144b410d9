/*
 * Drives the solitaire state through touches, drags, releases, draws and undos on small hand-built
 * tables, then on a seeded deal. A touch picks cards up, and the release chooses a destination by
 * one rule for taps and another for drops. A move that succeeds changes the columns, adds a record
 * to the history and raises the move count; one that fails must leave all three as they were. Undo
 * takes the newest record back, so undoing until the history is empty has to return the table to
 * its deal. Columns 0 to 6 are the tableau and 7 to 10 the foundations.
 */
#include <gtest/gtest.h>

#include "games/solitaire/klondike_table.h"
#include "solitaire_fixtures.h"

namespace solitaire {
namespace {

using testing::Card;
using testing::DropOn;
using testing::MakeState;
using testing::TableSetup;
using testing::Tap;

using Cards = std::vector<int>;

// One row of the rule's table: result lists the legal destinations in order of preference, and an
// expected value of -1 means no move.
struct TargetCase {
    const char* name;
    bool isTap;
    int currentCollum;
    Cards result;
    int expected;
};

// A tap takes the column under the pointer if it is legal, else the first legal one; a drop takes
// the column under the pointer or nothing. With {7, 0, 3} and the pointer over 5, a tap gives 7
// and a drop gives -1.
TEST(TapTarget, FirstLegalTargetUnlessThePointerIsOverAnotherLegalOne) {
    const TargetCase cases[] = {
        {"tap without a drag step", true, kNoCollum, {7, 0, 3}, 7},
        {"tap over an illegal column", true, 5, {7, 0, 3}, 7},
        {"tap over a legal column", true, 3, {7, 0, 3}, 3},
        {"drop over a legal column", false, 0, {7, 0, 3}, 0},
        {"drop over an illegal column", false, 5, {7, 0, 3}, -1},
        {"drop with no column under the pointer", false, kNoCollum, {7, 0}, -1},
        {"nothing legal", true, kNoCollum, {}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseDestination(c.isTap, c.currentCollum, c.result), c.expected) << c.name;
}

// A lone 5 that fits both the foundation (on its 4) and column 0.
TableSetup LoneFive() {
    TableSetup setup;
    setup.cols[0] = {Card(6, 0)};
    // The 7 fits on no other pile of this table, which makes it the card for failed moves in the
    // tests below.
    setup.cols[1] = {Card(10, 1), Card(7, 1)};
    setup.cols[4] = {Card(5, 2)};
    setup.cols[7] = {Card(1, 2), Card(2, 2), Card(3, 2), Card(4, 2)};
    return setup;
}

TEST(TapTarget, LoneFiveTapGoesToTheFoundationDropGoesWhereDropped) {
    GameState tapped = MakeState(LoneFive());
    // Both targets are legal, and the foundation comes first in the list, so the tap takes 7
    // although column 0 has the lower number.
    MoveResult m = Tap(tapped, 4, 0, Card(5, 2));
    ASSERT_TRUE(m.moved);
    EXPECT_FALSE(m.isDrop);
    EXPECT_EQ(m.destination, 7);

    GameState dropped = MakeState(LoneFive());
    m = DropOn(dropped, 4, 0, Card(5, 2), 0);
    ASSERT_TRUE(m.moved);
    EXPECT_TRUE(m.isDrop);
    EXPECT_EQ(m.destination, 0);
}

TEST(TapTarget, ATapAfterAnEarlierReleaseStillGoesToTheFirstTarget) {
    // Once a release had left column 0 as the column under the pointer, the
    // next plain tap used to send the five to column 0.
    GameState s = MakeState(LoneFive());
    EXPECT_FALSE(DropOn(s, 1, 1, Card(7, 1), 3).moved);  // a failed drop first
    // A release must clear the column under the pointer even when the move fails, because a tap
    // prefers that column whenever it is legal.
    EXPECT_EQ(s.CurrentCollum(), kNoCollum);
    const MoveResult m = Tap(s, 4, 0, Card(5, 2));
    EXPECT_EQ(m.destination, 7);
    EXPECT_EQ(s.CurrentCollum(), kNoCollum);
}

TEST(Moves, AFoundationCardOnlyComesDownNeverToAnotherFoundation) {
    TableSetup setup;
    setup.cols[0] = {Card(3, 2)};
    setup.cols[7] = {Card(1, 0)};
    setup.cols[8] = {Card(1, 1), Card(2, 1)};
    setup.stock = {Card(9, 3)};
    GameState s = MakeState(setup);
    // The Ace has nowhere to go: the empty foundations do not take it.
    EXPECT_FALSE(Tap(s, 7, 0, Card(1, 0)).moved);
    EXPECT_EQ(s.Table().Collums[7], (Cards{Card(1, 0)}));
    EXPECT_EQ(s.MoveCount, 0);
    // The 2 comes down onto the 3 of the other colour.
    const MoveResult m = Tap(s, 8, 1, Card(2, 1));
    EXPECT_TRUE(m.moved);
    EXPECT_EQ(m.destination, 0);
}

TEST(Moves, FailedTapOrDropLeavesNoTraceAndCountsNothing) {
    GameState s = MakeState(LoneFive());
    const Cards before = s.Table().Collums[1];
    MoveResult m = Tap(s, 1, 1, Card(7, 1));  // no legal target
    EXPECT_FALSE(m.moved);
    // A failed move still names the cards that were picked up.
    EXPECT_EQ(m.cards, (Cards{Card(7, 1)}));
    m = DropOn(s, 4, 0, Card(5, 2), 2);  // over an empty column: illegal
    EXPECT_FALSE(m.moved);
    EXPECT_TRUE(s.History().empty());
    EXPECT_EQ(s.MoveCount, 0);
    EXPECT_EQ(s.Table().Collums[1], before);
    // A drag flag left set here would make the next touch be ignored, as the test on touching
    // while dragging shows.
    EXPECT_FALSE(s.IsDrag());
    EXPECT_TRUE(s.Result().empty());
}

TEST(Moves, FaceDownAndStaleTouchesPickNothing) {
    GameState s = MakeState(LoneFive());
    TableSetup setup = LoneFive();
    // Each entry is the number of face-down cards in a column, so in column 1 the 10 is covered
    // and only the 7 can be picked.
    setup.flips = {0, 1};
    GameState covered = MakeState(setup);
    EXPECT_FALSE(covered.HandleOnTouch(1, 0, Card(10, 1), {}).picked);
    // Column, index and value are each checked against the table, so a touch that no longer
    // matches it picks nothing.
    EXPECT_FALSE(s.HandleOnTouch(4, 5, Card(5, 2), {}).picked);   // index out of range
    EXPECT_FALSE(s.HandleOnTouch(4, 0, Card(9, 3), {}).picked);   // value not there
    EXPECT_FALSE(s.HandleOnTouch(99, 0, Card(5, 2), {}).picked);  // no such column
    // A release for another card than the one picked fails.
    s.HandleOnTouch(4, 0, Card(5, 2), s.GetPositionCollum(4));
    EXPECT_FALSE(s.HandleEndDrag(0, 0, Card(6, 0), s.GetPositionCollum(4)).moved);
    EXPECT_TRUE(s.History().empty());
}

TEST(Moves, TouchWhileDraggingIsIgnoredAndTheClockStartsOnce) {
    GameState s = MakeState(LoneFive());
    TouchResult t = s.HandleOnTouch(4, 0, Card(5, 2), s.GetPositionCollum(4));
    EXPECT_TRUE(t.startClock);
    EXPECT_TRUE(t.picked);
    // This step turns the pick into a drag; the touch that follows is refused for that reason, not
    // because of its card.
    s.HandleOnDrag(s.GetPositionCollum(0), 4, 0);
    t = s.HandleOnTouch(0, 0, Card(6, 0), s.GetPositionCollum(0));
    EXPECT_FALSE(t.startClock);
    EXPECT_FALSE(t.picked);
    // The refused touch has not disturbed the first drag, which still lands on column 0.
    EXPECT_EQ(s.HandleEndDrag(4, 0, Card(5, 2), s.GetPositionCollum(0)).destination, 0);
}

TEST(Moves, ARunMovesTogetherUncoversACardAndUndoRestoresExactly) {
    TableSetup setup;
    setup.cols[2] = {Card(2, 0), Card(4, 3), Card(9, 1), Card(8, 2)};
    setup.cols[5] = {Card(10, 3)};
    // The 2 and the 4 are face down, so the 9 and 8 form the whole face-up run and moving them
    // uncovers the 4.
    setup.flips = {0, 0, 2};
    GameState s = MakeState(setup);
    const TableColumns before = s.Table();

    const MoveResult m = Tap(s, 2, 2, Card(9, 1));
    ASSERT_TRUE(m.moved);
    EXPECT_EQ(m.destination, 5);
    // Column 5 held one card, so the run starts there at index 1.
    EXPECT_EQ(m.firstIndex, 1);
    EXPECT_EQ(m.cards, (Cards{Card(9, 1), Card(8, 2)}));
    EXPECT_EQ(m.flipCard, Card(4, 3));
    EXPECT_FALSE(m.offerAutoFinish);
    // The fields are the index in the source column, the source, the destination, the cards, and
    // whether a card was uncovered. The first two are both 2 here by coincidence.
    EXPECT_EQ(s.History().back(), (SoluteUndo{2, 2, 5, {Card(9, 1), Card(8, 2)}, true}));
    EXPECT_EQ(s.GetCardFlip(2), 1);
    EXPECT_EQ(s.Table().LastCardCollums[5], Card(8, 2));

    const UndoResult u = s.Undo();
    ASSERT_TRUE(u.undone);
    EXPECT_EQ(u.flipDownCard, Card(4, 3));
    // The whole table can be compared because neither column is emptied by the move; the last test
    // compares less for that reason.
    EXPECT_EQ(s.Table(), before);
    EXPECT_TRUE(s.History().empty());
}

TEST(Moves, MoveCountRisesForMovesDrawsAndUndosOnly) {
    TableSetup setup = LoneFive();
    setup.stock = {Card(12, 0)};
    GameState s = MakeState(setup);
    EXPECT_FALSE(s.Undo().undone);  // empty history: nothing, no count
    EXPECT_EQ(s.MoveCount, 0);
    Tap(s, 1, 1, Card(7, 1));  // failed
    EXPECT_EQ(s.MoveCount, 0);
    Tap(s, 4, 0, Card(5, 2));
    EXPECT_EQ(s.MoveCount, 1);
    s.Draw(eModeDraw::OneCard);
    EXPECT_EQ(s.MoveCount, 2);
    // The only stock card went to the waste in the draw before, so this one turns the waste over,
    // which is not counted.
    s.Draw(eModeDraw::ThreeCard);  // recycle
    EXPECT_EQ(s.MoveCount, 2);
    s.Undo();
    // An undo adds to the count instead of taking a move off it: 3, not 1.
    EXPECT_EQ(s.MoveCount, 3);
}

TEST(Moves, AnUndoRecordThatNoLongerFitsIsDroppedWithALogLine) {
    TableSetup setup = LoneFive();
    GameState s(testing::TestLayout());
    TableColumns t;
    t.Collums = setup.cols;
    // Claims the five went to column 3, which is empty.
    s.Restore(t, {}, {}, {SoluteUndo{0, 4, 3, {Card(5, 2)}, false}}, 0, 0);
    testing::LogCapture log;
    // The record asks for the five back from column 3, which does not hold it. The record is
    // removed all the same, so it cannot block older ones, while the table and the count stay
    // unchanged.
    EXPECT_FALSE(s.Undo().undone);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(s.History().empty());
    EXPECT_EQ(s.Table().Collums, t.Collums);
    EXPECT_EQ(s.MoveCount, 0);
}

// Plays a fixed policy: the first hinted card by tap, else a draw.
void Play(GameState& s, int steps, eModeDraw mode) {
    for (int k = 0; k < steps; ++k) {
        const HintResult h = s.HandleCheckHint(mode);
        bool moved = false;
        for (const Hint& hint : h.hints) {
            // A hint for the waste is given as column 0, index 0, just like a hint for the first
            // card of column 0. Comparing its card with the last drawn one tells them apart, since
            // a card lies in one place only.
            const bool fromWaste = hint.Collum == 0 && hint.Index == 0 &&
                                   hint.ListCard.size() == 1 &&
                                   hint.ListCard[0] == s.CardDraw().GetLastCardDrawed();
            const int collum = fromWaste ? kWasteCollum : hint.Collum;
            // The tap needs the card's real index in the waste, not the 0 from the hint.
            const int index = fromWaste ? s.CardDraw().GetCardIndex(hint.ListCard[0]) : hint.Index;
            // The tap picks its own destination and ignores those in the hint. The first hint that
            // leads to a move ends the step.
            if (Tap(s, collum, index, hint.ListCard[0]).moved) {
                moved = true;
                break;
            }
        }
        if (!moved) s.Draw(mode);
    }
}

TEST(Moves, UndoingEveryRecordReturnsToTheDeal) {
    for (eModeDraw mode : {eModeDraw::OneCard, eModeDraw::ThreeCard}) {
        KlondikeTable table(testing::TestLayout(), SeededRange(11));
        GameState& s = table.State();
        // Copies, not references: playing changes the state, and these must keep the deal for the
        // comparison.
        const TableColumns dealt = s.Table();
        const StockWaste dealtStock = s.CardDraw();
        Play(s, 80, mode);
        // Guards against an empty proof: if few of the 80 steps left a record, the undo loop would
        // have little to restore.
        ASSERT_GT(s.History().size(), 40u);
        while (!s.History().empty()) ASSERT_TRUE(s.Undo().undone);
        // Emptied columns keep a stale last card by design; compare the content.
        EXPECT_EQ(s.Table().Collums, dealt.Collums);
        EXPECT_EQ(s.Table().CardFlip, dealt.CardFlip);
        EXPECT_EQ(s.CardDraw(), dealtStock);
    }
}

}  // namespace
}  // namespace solitaire
