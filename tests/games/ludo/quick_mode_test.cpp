/*
 * Checks where the two offline play modes differ: whether a token may turn into its home column,
 * what a capture does to that permission, and how many tokens must be home before a seat is
 * finished. Each test builds a board, places tokens, hands the state to a LudoRules, fixes the
 * dice and taps a token. It then compares the returned move with the state the rules hold. The
 * dice has to be set before each tap, because the tap plays the value already in the state.
 */
#include <gtest/gtest.h>

#include "games/ludo/ludo_rules.h"
#include "ludo_test_fixtures.h"

namespace ludo {
namespace {

using testing::MakeBoard;
using testing::Place;

constexpr auto kClassic = OfflineGamePlayMode::CLASSIC_MODE;
constexpr auto kQuick = OfflineGamePlayMode::QUICK_MODE;

TEST(QuickModeTest, ClosedHomeColumnSendsTokensRoundAgain) {
    struct Case {
        const char* name;
        OfflineGamePlayMode mode;
        int from, dice, to;
    };
    // The wrap square -2 lies between 50 and 0 and costs a step like the others, so 48 with a 5
    // goes 49, 50, -2, 0, 1.
    const Case cases[] = {
        {"classic enters the column", kClassic, 48, 5, 53},
        {"quick goes round", kQuick, 48, 5, 1},
        {"quick onto the wrap square", kQuick, 50, 1, -2},
        {"quick from the wrap square", kQuick, -2, 3, 2},
        {"quick 50 with a 6", kQuick, 50, 6, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = MakeBoard({0, 2}, c.mode);
        Place(state, 0, {c.from, -1, -1, -1});
        LudoRules rules(state);
        rules.SetDiceValueForTesting(c.dice);
        const auto move = rules.TokenTapped(0);
        ASSERT_TRUE(move);
        EXPECT_EQ(move->toIndex, c.to);
        EXPECT_EQ(rules.State().allPlayers[0].tokenPositions[0], c.to);
    }
}

TEST(QuickModeTest, TheFirstCaptureOpensTheHomeColumn) {
    auto state = MakeBoard({0, 1}, kQuick);
    // Seat 1's local 38 is global 51, seat 0's wrap square.
    Place(state, 0, {50, -1, -1, -1});
    Place(state, 1, {38, -1, -1, -1});
    LudoRules rules(state);
    rules.SetDiceValueForTesting(1);
    const auto move = rules.TokenTapped(0);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->toIndex, -2);
    ASSERT_EQ(move->captured.size(), 1u);
    // The permission is kept per seat: the capturing seat gains it and the captured seat does not.
    EXPECT_TRUE(rules.State().allPlayers[0].isAllowToEnterTokenIntoHomePath);
    EXPECT_FALSE(rules.State().allPlayers[1].isAllowToEnterTokenIntoHomePath);

    // Open now: the same walk enters the column.
    rules.MutableState().allPlayers[0].tokenPositions = {48, -1, -1, -1};
    rules.SetDiceValueForTesting(5);
    // 48 + 5 = 53 is now a column square, where the closed column sent the same throw round to 1.
    EXPECT_EQ(rules.TokenTapped(0)->toIndex, 53);
}

TEST(QuickModeTest, ACaptureInClassicChangesNoHomeColumn) {
    auto state = MakeBoard({0, 1}, kClassic);
    Place(state, 0, {50, -1, -1, -1});
    Place(state, 1, {38, -1, -1, -1});
    LudoRules rules(state);
    rules.SetDiceValueForTesting(1);
    const auto move = rules.TokenTapped(0);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->toIndex, 51);
    EXPECT_TRUE(move->captured.empty());  // into its own column, past global 51
}

TEST(QuickModeTest, TheFirstTokenHomeFinishesTheSeat) {
    struct Case {
        OfflineGamePlayMode mode;
        bool finished;
    };
    for (const auto& c : {Case{kQuick, true}, Case{kClassic, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto state = MakeBoard({0, 1, 2}, c.mode);
        // Opened by hand, so that no missing capture stands in the way and the mode is the only
        // difference between the cases.
        state.allPlayers[0].isAllowToEnterTokenIntoHomePath = true;
        Place(state, 0, {53, 10, -1, -2});
        LudoRules rules(state);
        rules.SetDiceValueForTesting(3);
        const auto move = rules.TokenTapped(0);
        ASSERT_TRUE(move);
        EXPECT_TRUE(move->reachedHome);
        EXPECT_EQ(move->seatFinished, c.finished);
        if (c.finished) {
            // Quick mode sends the other three tokens home as well, wherever they stood: 10 on the
            // track, -1 in the yard and -2 on the wrap square.
            EXPECT_EQ(rules.State().allPlayers[0].tokenPositions,
                      (std::array<int, 4>{56, 56, 56, 56}));
            EXPECT_EQ(rules.State().winPlayerList, (std::vector<int>{0}));
            EXPECT_EQ(move->next, TurnNext::ChangeTurn);
        } else {
            // Classic moves just the tapped token, and getting it home earns another throw.
            EXPECT_EQ(rules.State().allPlayers[0].tokenPositions,
                      (std::array<int, 4>{56, 10, -1, -2}));
            EXPECT_EQ(move->next, TurnNext::ThrowAgain);
        }
    }
}

}  // namespace
}  // namespace ludo
