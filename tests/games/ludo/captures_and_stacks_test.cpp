/*
 * Checks what happens when tokens meet on a square: captures, sharing, and how a stack is laid
 * out. Most scenarios place tokens by local index, fix the die, call TokenTapped and compare the
 * returned move with the state the rules now hold. The move reports captured tokens, those now
 * together and those left on the old square, while the state holds the new positions.
 * CheckTokenOnSameSquare and PutTokensTogether are also called directly, for cases that need no
 * whole move.
 */
#include <gtest/gtest.h>

#include "games/ludo/ludo_rules.h"
#include "games/ludo/square_check.h"
#include "ludo_test_fixtures.h"

namespace ludo {
namespace {

using testing::GiveTurn;
using testing::MakeBoard;
using testing::Place;
using testing::ScriptedDraw;

// Seat 2's local index for global square g.
constexpr int Seat2Index(int g) { return (g - 26 + 52) % 52; }

TEST(CapturesAndStacksTest, LandingOnAnUnsafeSquareCapturesEveryOtherSeatToken) {
    auto state = MakeBoard({0, 2});
    Place(state, 0, {2, -1, -1, -1});
    // Two tokens stand on square 5, where the mover lands from 2 with a 3. The third is on square
    // 4 and must survive.
    Place(state, 2, {Seat2Index(5), Seat2Index(5), 30, -1});
    // Real throws are put in the history so that the reset to -1 checked at the end is visible.
    state.allPlayers[0].last2DiceValueArray = {4, 3};
    LudoRules rules(state);
    rules.SetDiceValueForTesting(3);

    const auto move = rules.TokenTapped(0);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->toIndex, 5);
    ASSERT_EQ(move->captured.size(), 2u);
    EXPECT_EQ(move->captured[0].token, (TokenRef{2, 0}));
    // The captured token's old index is in its own seat's numbering; the state already shows it in
    // the yard.
    EXPECT_EQ(move->captured[0].fromIndex, Seat2Index(5));
    EXPECT_EQ(move->captured[1].token, (TokenRef{2, 1}));
    EXPECT_EQ(rules.State().allPlayers[2].tokenPositions, (std::array<int, 4>{-1, -1, 30, -1}));
    EXPECT_EQ(move->together, (std::vector<TokenRef>{{0, 0}}));
    // One further throw for the whole capture, with the dice rules suspended.
    EXPECT_EQ(move->next, TurnNext::ThrowAgain);
    EXPECT_EQ(rules.State().allPlayers[0].last2DiceValueArray[0], -1);
}

TEST(CapturesAndStacksTest, SafeSquaresAndStartSquaresAreShared) {
    struct Case {
        const char* name;
        int from, dice, otherSeat, otherIndex;
    };
    // The moves end on squares 8 and 13, and seat 1's index 0 is square 13.
    const Case cases[] = {
        {"square 8 past a start", 5, 3, 2, Seat2Index(8)},
        {"another seat's start square", 10, 3, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = MakeBoard({0, 1, 2});
        Place(state, 0, {c.from, -1, -1, -1});
        Place(state, c.otherSeat, {c.otherIndex, -1, -1, -1});
        LudoRules rules(state);
        rules.SetDiceValueForTesting(c.dice);
        const auto move = rules.TokenTapped(0);
        ASSERT_TRUE(move);
        EXPECT_TRUE(move->captured.empty());
        EXPECT_EQ(move->together, (std::vector<TokenRef>{{0, 0}, {c.otherSeat, 0}}));
        EXPECT_EQ(rules.State().allPlayers[c.otherSeat].tokenPositions[0], c.otherIndex);
        // With no capture and no 6, the turn passes on.
        EXPECT_EQ(move->next, TurnNext::ChangeTurn);
    }
}

TEST(CapturesAndStacksTest, OwnTokensStackOnAnySquareAndLeavingLaysOutTheRest) {
    auto state = MakeBoard({0, 2});
    Place(state, 0, {2, 5, 5, -1});
    LudoRules rules(state);
    rules.SetDiceValueForTesting(3);
    const auto move = rules.TokenTapped(0);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->together, (std::vector<TokenRef>{{0, 0}, {0, 1}, {0, 2}}));

    // The first move ended seat 0's turn, so it is handed back before the same seat can move
    // again.
    GiveTurn(rules.MutableState(), 0);
    rules.SetDiceValueForTesting(2);
    const auto leave = rules.TokenTapped(1);
    ASSERT_TRUE(leave);
    // The two tokens that stay on square 5 are reported so that they can be laid out as a smaller
    // stack.
    EXPECT_EQ(leave->leftSquareTokens, (std::vector<TokenRef>{{0, 0}, {0, 2}}));
    EXPECT_EQ(leave->together, (std::vector<TokenRef>{{0, 1}}));
}

TEST(CapturesAndStacksTest, SquareCheckWithoutCapturesAndOnTheYard) {
    auto state = MakeBoard({0, 2});
    Place(state, 0, {5, -1, -1, -1});
    Place(state, 2, {Seat2Index(5), -1, -1, -1});
    const auto& storage = BoardTables::Defaults();
    const auto relayout = CheckTokenOnSameSquare(state, storage, 5, false);
    // Seat 2's token is on the same square but is neither listed nor killed when captures are off.
    EXPECT_EQ(relayout.together, (std::vector<TokenRef>{{0, 0}}));
    EXPECT_TRUE(relayout.killed.empty());
    // Yard tokens of both seats share the id -1, so without this exception they would count as
    // standing together and capture each other.
    const auto yard = CheckTokenOnSameSquare(state, storage, -1, true);
    EXPECT_TRUE(yard.together.empty());
    EXPECT_TRUE(yard.killed.empty());
}

TEST(CapturesAndStacksTest, StackLayoutBySize) {
    const auto& storage = BoardTables::Defaults();
    // Spreads the tokens over seats in groups of four, so number 7 is token 3 of seat 1.
    auto tokens = [](int n) {
        std::vector<TokenRef> list;
        for (int k = 0; k < n; ++k) list.push_back(TokenRef{k / 4, k % 4});
        return list;
    };

    const auto one = PutTokensTogether(tokens(1), storage);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FALSE(one[0].isTokenTogetherOnSameSquare);
    EXPECT_FLOAT_EQ(one[0].scale, 1.0f);
    EXPECT_EQ(one[0].sortingLayer, "TSL_9");

    const auto two = PutTokensTogether(tokens(2), storage);
    EXPECT_TRUE(two[1].isTokenTogetherOnSameSquare);
    // A stack of n tokens shrinks to 1 - n / 13, here 11/13. A lone token keeps full size instead
    // of 12/13.
    EXPECT_FLOAT_EQ(two[0].scale, 1.0f - 2.0f / 13.0f);
    EXPECT_FLOAT_EQ(two[0].offset.x, -0.05f);
    EXPECT_FLOAT_EQ(two[1].offset.x, 0.05f);
    EXPECT_EQ(two[1].sortingLayer, "TSL_2");

    const auto eight = PutTokensTogether(tokens(8), storage);
    EXPECT_FLOAT_EQ(eight[7].offset.x, 0.11f);
    EXPECT_FLOAT_EQ(eight[7].offset.y, -0.11f);
    EXPECT_EQ(eight[7].sortingLayer, "TSL_8");

    // No row for nine: marked and shrunk, layout kept.
    const auto nine = PutTokensTogether(tokens(9), storage);
    ASSERT_EQ(nine.size(), 9u);
    for (const auto& slot : nine) {
        EXPECT_TRUE(slot.isTokenTogetherOnSameSquare);
        EXPECT_FALSE(slot.hasLayout);
        EXPECT_FLOAT_EQ(slot.scale, 1.0f - 9.0f / 13.0f);
    }
}

TEST(CapturesAndStacksTest, ACaptureWithASixLetsTheNextThrowBeASixAgain) {
    auto state = MakeBoard({0, 2});
    Place(state, 0, {-1, 3, -1, -1});
    Place(state, 2, {Seat2Index(9), -1, -1, -1});
    // The seat's second 6 in a row: without the capture a third would be barred.
    state.allPlayers[0].last2DiceValueArray = {6, 6};
    LudoRules rules(state);
    rules.SetDiceValueForTesting(6);
    const auto move = rules.TokenTapped(1);
    ASSERT_TRUE(move);
    ASSERT_EQ(move->captured.size(), 1u);
    EXPECT_EQ(move->next, TurnNext::ThrowAgain);

    ScriptedDraw draw{{6}};
    EXPECT_EQ(rules.ThrowDice(draw.Source()), 6);
    // The pair 1 and 7 is the full range, which leaves 6 possible despite the two sixes before.
    EXPECT_EQ(draw.ranges.back(), std::make_pair(1, 7));
}

}  // namespace
}  // namespace ludo
