#include <gtest/gtest.h>

#include <algorithm>

#include "games/solitaire/card.h"
#include "games/solitaire/klondike_table.h"
#include "solitaire_fixtures.h"

namespace solitaire {
namespace {

using testing::Card;
using testing::MakeState;
using testing::TableSetup;
using testing::Tap;

// A waste of seven cards that fit nowhere, except one at `fitting`.
GameState WasteOfSeven(int fitting) {
    TableSetup setup;
    setup.cols[0] = {Card(10, 0)};
    // Distinct cards of the 10's colour: none fits anywhere.
    setup.waste = {Card(3, 0), Card(4, 0), Card(5, 0), Card(6, 0),
                   Card(7, 0), Card(8, 0), Card(3, 1)};
    if (fitting >= 0) setup.waste[static_cast<size_t>(fitting)] = Card(9, 2);
    return MakeState(setup);
}

TEST(Lose, DrawThreeConsidersOnlyReachableWastePositions) {
    // Seven cards drawn three at a time show positions 2 and 5, then 6 alone.
    const bool lostWhenFitAt[] = {true, true, false, true, true, false, false};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(WasteOfSeven(i).CheckLose(eModeDraw::ThreeCard), lostWhenFitAt[i]) << i;
        EXPECT_FALSE(WasteOfSeven(i).CheckLose(eModeDraw::OneCard)) << i;
    }
    EXPECT_TRUE(WasteOfSeven(-1).CheckLose(eModeDraw::OneCard));
}

TEST(Lose, NeverWhileTheStockHoldsCards) {
    TableSetup setup;
    setup.cols[0] = {Card(10, 0)};
    setup.stock = {Card(3, 0)};
    EXPECT_FALSE(MakeState(setup).CheckLose(eModeDraw::ThreeCard));
}

// Tables with an empty stock and a waste card (3 of clubs) that fits nowhere.
struct LoseCase {
    const char* name;
    TableSetup setup;
    bool lost;
};

TableSetup FoundationCardCarriesARun() {
    // The 8 of spades comes down onto the 9 of diamonds, the 7 of hearts goes
    // onto it, and the King under the 7 turns up.
    TableSetup setup;
    for (int r = 1; r <= 8; ++r) setup.cols[7].push_back(Card(r, 0));
    setup.cols[0] = {Card(13, 1), Card(7, 2)};
    setup.flips = {1};
    setup.cols[1] = {Card(9, 3)};
    setup.waste = {Card(3, 1)};
    return setup;
}

TableSetup RunShuttlesBetweenTwinParents() {
    // The 7 of diamonds can only go back and forth between the black 8s.
    TableSetup setup;
    setup.cols[0] = {Card(13, 2), Card(8, 0), Card(7, 3)};
    setup.cols[1] = {Card(12, 2), Card(8, 1)};
    setup.flips = {1, 1};
    setup.waste = {Card(3, 1)};
    return setup;
}

TableSetup FoundationCardCarriesARunFromWasteSide() {
    // As above, but the carried card is the waste's: the 8 of spades comes
    // down onto the 9 of diamonds and the waste's 7 of hearts goes onto it.
    TableSetup setup = FoundationCardCarriesARun();
    setup.cols[0] = {Card(13, 1), Card(2, 2)};
    setup.waste = {Card(3, 1), Card(7, 2)};
    return setup;
}

TEST(Lose, OnlyWhenNoSequenceOfMovesCanStillProgress) {
    const LoseCase cases[] = {
        {"a foundation card carries a run off a face-down card", FoundationCardCarriesARun(),
         false},
        {"a foundation card carries a waste card", FoundationCardCarriesARunFromWasteSide(), false},
        {"a run shuttling between twin parents gains nothing", RunShuttlesBetweenTwinParents(),
         true},
    };
    for (const LoseCase& c : cases) {
        for (eModeDraw mode : {eModeDraw::OneCard, eModeDraw::ThreeCard}) {
            GameState s = MakeState(c.setup);
            EXPECT_EQ(s.CheckLose(mode), c.lost) << c.name;
            // The hint list knows none of these moves; the lose popup waits on
            // the search all the same.
            const HintResult h = s.HandleCheckHint(mode);
            EXPECT_EQ(h.lost, c.lost && h.hints.empty()) << c.name;
        }
    }
}

TEST(Lose, TheDrawThreeWasteIsSearchedOnlyAtItsReachablePositions) {
    // The 7 of hearts that the carried 8 of spades would take lies at waste
    // position 0 of 3: drawn three at a time it never comes to the top.
    TableSetup setup = FoundationCardCarriesARunFromWasteSide();
    setup.waste = {Card(7, 2), Card(3, 1), Card(4, 1)};
    EXPECT_TRUE(MakeState(setup).CheckLose(eModeDraw::ThreeCard));
    EXPECT_FALSE(MakeState(setup).CheckLose(eModeDraw::OneCard));
}

TEST(AutoFinish, OfferedWhenTheLastFaceDownCardTurnsUpEvenWithStockLeft) {
    TableSetup setup;
    setup.cols[0] = {Card(13, 0)};
    setup.cols[1] = {Card(5, 1), Card(12, 2)};
    setup.flips = {0, 1};
    setup.stock = {Card(2, 3), Card(7, 3)};
    GameState s = MakeState(setup);
    EXPECT_FALSE(s.ChecAutokWin());
    const MoveResult m = Tap(s, 1, 1, Card(12, 2));
    ASSERT_TRUE(m.moved);
    EXPECT_EQ(m.destination, 0);
    EXPECT_EQ(m.flipCard, Card(5, 1));
    EXPECT_TRUE(m.offerAutoFinish);
    EXPECT_TRUE(s.ChecAutokWin());
    EXPECT_FALSE(s.CheckWin());
}

TEST(AutoFinish, SendsEveryCardToItsSuitInAscendingOrder) {
    // Three suits started, one (suit 3) not: its Ace still waits in the stock.
    TableSetup setup;
    std::vector<int> rest;
    for (int v = 0; v < 52; ++v) rest.push_back(v);
    setup.cols[7] = {Card(1, 1), Card(2, 1)};
    setup.cols[8] = {Card(1, 0)};
    setup.cols[9] = {Card(1, 2)};
    setup.cols[0] = {Card(13, 0), Card(12, 2)};
    setup.waste = {Card(2, 0)};
    std::vector<int> placed = {Card(1, 1),  Card(2, 1),  Card(1, 0), Card(1, 2),
                               Card(13, 0), Card(12, 2), Card(2, 0)};
    for (int v : rest)
        if (std::find(placed.begin(), placed.end(), v) == placed.end()) setup.stock.push_back(v);
    GameState s = MakeState(setup);
    s.Draw(eModeDraw::OneCard);
    ASSERT_FALSE(s.History().empty());

    const std::vector<AutoFinishMove> moves = s.RunAutoWin();
    EXPECT_EQ(moves.size(), 52u - 4u);
    for (size_t k = 1; k < moves.size(); ++k) EXPECT_LT(moves[k - 1].value, moves[k].value);
    EXPECT_TRUE(s.CheckWin());
    const int suitOf[] = {1, 0, 2, 3};
    for (int f = 0; f < 4; ++f) {
        const auto& pile = s.Table().Collums[static_cast<size_t>(7 + f)];
        ASSERT_EQ(pile.size(), 13u) << f;
        for (int k = 0; k < 13; ++k)
            EXPECT_EQ(pile[static_cast<size_t>(k)], Card(k + 1, suitOf[f]));
    }
    EXPECT_TRUE(s.History().empty());
    EXPECT_TRUE(s.CardDraw().GetListCardResult().empty());
    EXPECT_TRUE(s.CardDraw().GetListCardDrawed().empty());
}

TEST(Win, DetectedAfterTheMoveThatCompletesTheFoundations) {
    TableSetup setup;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= (suit == 3 ? 12 : 13); ++rank)
            setup.cols[static_cast<size_t>(7 + suit)].push_back(Card(rank, suit));
    setup.cols[2] = {Card(13, 3)};
    GameState s = MakeState(setup);
    EXPECT_FALSE(s.CheckWin());
    const MoveResult m = Tap(s, 2, 0, Card(13, 3));
    EXPECT_EQ(m.destination, 10);
    EXPECT_TRUE(m.won);
}

}  // namespace
}  // namespace solitaire
