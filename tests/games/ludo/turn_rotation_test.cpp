/*
 * Checks who plays next and when the game ends. Some tests call the rotation functions directly on
 * a board state, while others drive a LudoRules through throws and taps. There a finished move
 * carries a TurnNext value, which has to be applied before the state names the next seat. Seats
 * that finish leave the list of seats in play and join the ranking, and the game is over once a
 * single seat remains.
 */
#include "games/ludo/turn_rotation.h"

#include <gtest/gtest.h>

#include "games/ludo/ludo_rules.h"
#include "games/ludo/turn_flow.h"
#include "ludo_test_fixtures.h"

namespace ludo {
namespace {

using testing::GiveTurn;
using testing::MakeBoard;
using testing::Place;
using testing::ScriptedDraw;

TEST(TurnRotationTest, TurnPassesInSeatOrderAndWraps) {
    // Seats 0 and 2 leave a gap, so passing the turn has to follow the seats in play and cannot
    // just add one to the seat number.
    auto two = MakeBoard({0, 2});
    ASSERT_TRUE(StartGame(two));
    EXPECT_EQ(two.currentPlayerTurn, 0);
    ChangeTurn(two);
    EXPECT_EQ(two.currentPlayerTurn, 2);
    ChangeTurn(two);
    EXPECT_EQ(two.currentPlayerTurn, 0);

    auto four = MakeBoard({0, 1, 2, 3});
    GiveTurn(four, 3);
    ChangeTurn(four);
    EXPECT_EQ(four.currentPlayerTurn, 0);
    // The seat and its index have to wrap together, or later rotations would start from the wrong
    // place.
    EXPECT_EQ(four.currentPlayerTurnIndex, 0);

    // A default state has no seats, and each of these calls reports that with false instead of
    // choosing one.
    LudoBoardState empty;
    EXPECT_FALSE(StartGame(empty));
    EXPECT_FALSE(ChangeTurn(empty));
    EXPECT_FALSE(DoCurrentPlayerTurnAgain(empty));
}

TEST(TurnRotationTest, SixesEmptyThrowsAndOrdinaryMovesDecideWhoThrowsNext) {
    struct Case {
        const char* name;
        std::array<int, 4> tokens;
        std::array<int, 2> history;
        int dice;
        TurnNext next;
        int nextSeat;
    };
    // No history here holds a 6, so a 6 thrown in a case is the first in a row. In 56, 56, 56, 54
    // nothing can move with a 6, since 54 needs exactly 2, yet the 6 keeps the turn. In the last
    // case 53 + 3 = 56 earns the extra throw without a 6.
    const Case cases[] = {
        {"a 6 moves and throws again", {10, -1, -1, -1}, {1, 2}, 6, TurnNext::ThrowAgain, 0},
        {"a 3 moves and passes", {10, -1, -1, -1}, {1, 2}, 3, TurnNext::ChangeTurn, 1},
        {"nothing movable with a 3 passes", {-1, -1, -1, -1}, {-1, 2}, 3, TurnNext::ChangeTurn, 1},
        {"nothing movable with a 6 throws again",
         {56, 56, 56, 54},
         {1, 2},
         6,
         TurnNext::ThrowAgain,
         0},
        {"a token home throws again", {56, 56, 53, -1}, {1, 2}, 3, TurnNext::ThrowAgain, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = MakeBoard({0, 1, 2});
        Place(state, 0, c.tokens);
        state.allPlayers[0].last2DiceValueArray = c.history;
        LudoRules rules(state);
        ScriptedDraw draw{{c.dice}};
        // PlayThrow carries the turn through to its end, including the handover, so the next seat
        // can be read straight afterwards.
        const auto record = PlayThrow(rules, draw.Source());
        EXPECT_EQ(record.diceValue, c.dice);
        EXPECT_EQ(record.next, c.next);
        EXPECT_EQ(rules.State().currentPlayerTurn, c.nextSeat);
    }
}

TEST(TurnRotationTest, FinishedSeatsAreSkipped) {
    struct Case {
        std::vector<int> seats;
        int finishing;
        std::vector<int> left;
        int nextSeat;
    };
    // When seat 3 finishes, the turn wraps to 0. When seat 0 finishes, seat 1 moves to the front
    // of the list and must not be skipped.
    const Case cases[] = {
        {{0, 1, 2, 3}, 1, {0, 2, 3}, 2},
        {{0, 1, 2, 3}, 3, {0, 1, 2}, 0},
        {{0, 1, 2, 3}, 0, {1, 2, 3}, 1},
        {{0, 1, 2}, 2, {0, 1}, 0},
    };
    for (const auto& c : cases) {
        auto state = MakeBoard(c.seats);
        GiveTurn(state, c.finishing);
        // Ranks the seat on turn and takes it off the list of seats in play. ChangeTurn then has
        // to find the next seat although the current one is no longer listed.
        EXPECT_EQ(CheckGameOver(state), TurnNext::ChangeTurn);
        EXPECT_EQ(state.winPlayerList, (std::vector<int>{c.finishing}));
        EXPECT_EQ(state.playerOnBoard, c.left);
        ChangeTurn(state);
        EXPECT_EQ(state.currentPlayerTurn, c.nextSeat) << "finishing " << c.finishing;
    }
}

// Plays the finishing move of the current seat: its last token from 53 with a 3.
TurnNext FinishCurrentSeat(LudoRules& rules) {
    auto& state = rules.MutableState();
    // Overwrites whatever the seat had on the board, so a seat can finish at whatever point the
    // test needs. It requires a current seat, because the pointer is used at once.
    state.CurrentPlayer()->tokenPositions = {56, 56, 56, 53};
    rules.SetDiceValueForTesting(3);
    const auto move = rules.TokenTapped(3);
    // ASSERT_TRUE does not compile in a function that returns a value, hence the EXPECT.
    EXPECT_TRUE(move && move->seatFinished);
    rules.ApplyTurnNext(move->next);
    return move->next;
}

TEST(TurnRotationTest, RankingDownToTheLastSeat) {
    struct Case {
        const char* name;
        std::vector<int> seats;
        // Seats that finish, in order; each is given the turn before it finishes.
        std::vector<int> finishing;
        std::vector<int> ranking;
    };
    // One seat fewer than the number playing has to finish, and the one left over is ranked last:
    // with four seats, 2, 0 and 3 finish and 1 is added.
    const Case cases[] = {
        {"two seats", {0, 2}, {2}, {2, 0}},
        {"three seats", {0, 1, 2}, {0, 1}, {0, 1, 2}},
        {"four seats", {0, 1, 2, 3}, {2, 0, 3}, {2, 0, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LudoRules rules(MakeBoard(c.seats));
        for (size_t k = 0; k < c.finishing.size(); ++k) {
            GiveTurn(rules.MutableState(), c.finishing[k]);
            const TurnNext next = FinishCurrentSeat(rules);
            EXPECT_EQ(next,
                      k + 1 == c.finishing.size() ? TurnNext::GameOver : TurnNext::ChangeTurn);
        }
        EXPECT_TRUE(rules.State().isGameOver);
        EXPECT_EQ(rules.State().winPlayerList, c.ranking);
        // The last seat is ranked without finishing, and nobody plays on.
        const int last = c.ranking.back();
        EXPECT_NE(rules.State().allPlayers[last].tokenPositions[0], FINAL_POSITION);
        ScriptedDraw draw{{3}};
        // A throw is refused with 0, which no real face can be.
        EXPECT_EQ(rules.ThrowDice(draw.Source()), 0);
        EXPECT_FALSE(rules.TokenTapped(0));
    }
}

TEST(TurnRotationTest, ExactCountIsNeededToReachHome) {
    auto state = MakeBoard({0, 2});
    Place(state, 0, {53, 20, -1, -1});
    LudoRules rules(state);
    rules.SetDiceValueForTesting(4);
    // 53 + 4 = 57 would pass home at 56, so just token 1 on 20 can move. Tapping token 0 is
    // refused and leaves it where it was.
    EXPECT_EQ(rules.CheckMovableToken().movableTokens, (std::vector<int>{1}));
    EXPECT_FALSE(rules.TokenTapped(0));
    EXPECT_EQ(rules.State().allPlayers[0].tokenPositions[0], 53);

    rules.SetDiceValueForTesting(3);
    const auto move = rules.TokenTapped(0);
    ASSERT_TRUE(move);
    EXPECT_TRUE(move->reachedHome);
    EXPECT_FALSE(move->seatFinished);
    EXPECT_EQ(move->next, TurnNext::ThrowAgain);
    // The first history entry has to be -1 before the extra throw that a token home earns.
    EXPECT_EQ(rules.State().allPlayers[0].last2DiceValueArray[0], -1);
}

TEST(TurnRotationTest, TestingDiceRefusesImpossibleFaces) {
    LudoRules rules(MakeBoard({0, 2}));
    // 0 and 7 lie just outside the range 1 to 6.
    EXPECT_FALSE(rules.SetDiceValueForTesting(0));
    EXPECT_FALSE(rules.SetDiceValueForTesting(7));
    EXPECT_TRUE(rules.SetDiceValueForTesting(6));
    EXPECT_EQ(rules.State().diceValue, 6);
}

}  // namespace
}  // namespace ludo
