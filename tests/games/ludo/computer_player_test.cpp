/*
 * Tests which token a computer seat picks for a given throw. The choice runs through a chain of
 * rules, and the first that fits decides: bring a token out with a 6, capture, reach home, reach a
 * safe square, get near home, and otherwise take the lowest movable id. The tests set positions
 * and the die directly in the state, then call the whole chain or its single rules. The last one
 * also plays the chosen move, since the choice and the actual move can end on different squares.
 */
#include "games/ludo/computer_player.h"

#include <gtest/gtest.h>

#include <map>

#include "games/ludo/ludo_rules.h"
#include "ludo_test_fixtures.h"

namespace ludo {
namespace {

using testing::MakeBoard;
using testing::Place;

// Seat 2's local index for global square g.
constexpr int Seat2Index(int g) { return (g - 26 + 52) % 52; }

// Positions are local indices: -1 is the yard, 56 is home and -2 the wrap square. The expected
// value is a token id of seat 0.
struct ChoiceCase {
    const char* name;
    OfflineGamePlayMode mode;
    std::array<int, 4> mine;   // seat 0, to move
    std::array<int, 4> other;  // seat 2
    int dice;
    int expected;
};

TEST(ComputerPlayerTest, ChoiceChainOnBoardFixtures) {
    constexpr auto kClassic = OfflineGamePlayMode::CLASSIC_MODE;
    constexpr auto kQuick = OfflineGamePlayMode::QUICK_MODE;
    // Each board offers a rival move, so the order of the rules shows. With 53 and 20 and a 3,
    // token 0 would reach 56, but token 1 lands on seat 2 at 23 and wins.
    const ChoiceCase cases[] = {
        {"a 6 brings a yard token out before a capture",
         kClassic,
         {1, -1, -1, 56},
         {Seat2Index(7), -1, -1, -1},
         6,
         1},
        {"of two capturers the lower id",
         kClassic,
         {20, 3, 10, -1},
         {Seat2Index(5), Seat2Index(12), -1, -1},
         2,
         1},
        {"a capture beats reaching home",
         kClassic,
         {53, 20, -1, -1},
         {Seat2Index(23), -1, -1, -1},
         3,
         1},
        {"a safe square held by another seat counts as a capture",
         kClassic,
         {53, 5, -1, -1},
         {Seat2Index(8), -1, -1, -1},
         3,
         1},
        {"without it, reaching home", kClassic, {53, 5, -1, -1}, {-1, -1, -1, -1}, 3, 0},
        {"home column closed: the sum 56 still counts as home",
         kQuick,
         {10, 50, 20, 30},
         {-1, -1, -1, -1},
         6,
         1},
        {"a safe square", kClassic, {2, 5, -1, -1}, {-1, -1, -1, -1}, 3, 1},
        {"near home", kClassic, {40, 46, 56, 56}, {-1, -1, -1, -1}, 5, 1},
        {"no rule fits: lowest movable id", kClassic, {56, 10, 20, -1}, {-1, -1, -1, -1}, 2, 1},
        // The aim of -2 + 1 is -1, the id of every yard token: counted as a capture.
        {"the wrap square with a 1 aims at the other seat's yard",
         kQuick,
         {-2, 4, -1, -1},
         {Seat2Index(5), -1, -1, -1},
         1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = MakeBoard({0, 2}, c.mode);
        Place(state, 0, c.mine);
        Place(state, 2, c.other);
        state.diceValue = c.dice;
        EXPECT_EQ(ChooseComputerToken(state), c.expected);
    }
}

TEST(ComputerPlayerTest, EachRuleOnItsOwn) {
    auto state = MakeBoard({0, 2});
    // With a 5, tokens 1, 2 and 3 aim at 52, 8 and 50. Only square 8 is held by seat 2, and none
    // of the sums is 56.
    Place(state, 0, {-1, 47, 3, 45});
    Place(state, 2, {Seat2Index(8), -1, -1, -1});
    state.diceValue = 5;
    const OfflineComputerPlayerLogicManager computer;
    // Token 0 is in the yard and a 5 cannot bring it out, so it is left out of the candidates.
    const std::vector<int> tokens{1, 2, 3};
    EXPECT_FALSE(computer.CheckIsAnyTokenAtHome(state, tokens));
    EXPECT_EQ(computer.CheckIsPossibleToKillAnyToken(state, tokens), 2);
    EXPECT_FALSE(computer.CheckIsPossibleToReachAnyTokenAtFinalPosition(state, tokens));
    EXPECT_EQ(computer.CheckIsPossibleToMoveAnyTokenAtSafePosition(state, tokens), 2);
    EXPECT_EQ(computer.CheckIsAnyTokenCanReachNearAtFinalPosition(state, tokens), 1);
    EXPECT_EQ(computer.MoveAnyRandomToken(tokens), 1);
    EXPECT_EQ(computer.CheckComputerTokenMovePosibilities(state, {}), -1);
}

TEST(ComputerPlayerTest, NoChoiceLeftToTheChain) {
    auto state = MakeBoard({0, 2});
    state.diceValue = 6;
    EXPECT_EQ(ChooseComputerToken(state), 0);  // all in the yard: token 0 comes out
    state.diceValue = 4;
    // Without a 6 no yard token can move, so there is nothing to choose and the answer is -1.
    EXPECT_EQ(ChooseComputerToken(state), -1);
    state.currentPlayerTurn = -1;
    EXPECT_EQ(ChooseComputerToken(state), -1);
}

TEST(ComputerPlayerTest, TheChosenClosedColumnMoveStillGoesRound) {
    auto state = MakeBoard({0, 2}, OfflineGamePlayMode::QUICK_MODE);
    Place(state, 0, {10, 50, 20, 30});
    LudoRules rules(state);
    rules.SetDiceValueForTesting(6);
    const int token = rules.ChooseComputerToken();
    ASSERT_EQ(token, 1);
    // The chooser counts 50 + 6 as home, but the closed column sends the token over the wrap
    // square: -2, 0, 1, 2, 3, 4.
    EXPECT_EQ(rules.TokenTapped(token)->toIndex, 4);
}

}  // namespace
}  // namespace ludo
