/*
 * Checks the offline dice rule with a scripted draw in place of chance. Each test sets up a seat's
 * token positions, in places its last two throws as well, then compares the returned face with
 * what the rule should give. The ranges recorded by the draw show whether the rule asked for a
 * number and how high it could go. The rule writes the throw back into the seat, so calls on one
 * seat depend on their order.
 */
#include "games/ludo/dice_rule.h"

#include <gtest/gtest.h>

#include "ludo_test_fixtures.h"

namespace ludo {
namespace {

using testing::ScriptedDraw;

struct DiceCase {
    const char* name;
    std::array<int, 2> history;
    std::array<int, 4> tokens;
    // 0 means a draw is expected from [1, drawTop).
    int forced;
    int drawTop;
};

TEST(DiceRuleTest, ValueRuleByHistoryAndTokens) {
    const DiceCase cases[] = {
        {"nothing out, 3 then 4: a 6", {3, 4}, {-1, -1, -1, -1}, 6, 0},
        {"nothing out, only one throw known", {-1, 2}, {-1, -1, -1, -1}, 0, 7},
        {"first throw of the game", {-1, -1}, {-1, -1, -1, -1}, 0, 7},
        {"two sixes: no third", {6, 6}, {-1, -1, -1, -1}, 0, 6},
        {"two sixes with tokens out", {6, 6}, {10, 20, -1, 56}, 0, 6},
        {"older throw a 6", {6, 2}, {-1, -1, -1, -1}, 0, 7},
        {"newer throw a 6", {2, 6}, {-1, -1, -1, -1}, 0, 7},
        {"yard and home only", {1, 2}, {56, -1, 56, -1}, 6, 0},
        {"wrap square is on the board", {1, 2}, {-2, -1, -1, -1}, 0, 7},
        {"a token on the track", {1, 2}, {10, -1, -1, -1}, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OfflinePlayerState seat;
        seat.last2DiceValueArray = c.history;
        seat.tokenPositions = c.tokens;
        // The scripted 4 differs from the forced 6, so the value alone tells which path ran.
        ScriptedDraw draw{{4}};
        const int value = TakeDicisionToGetDiceValueForOffline(seat, draw.Source());
        if (c.forced != 0) {
            EXPECT_EQ(value, c.forced);
            EXPECT_TRUE(draw.ranges.empty());
        } else {
            EXPECT_EQ(value, 4);
            ASSERT_EQ(draw.ranges.size(), 1u);
            EXPECT_EQ(draw.ranges[0], std::make_pair(1, c.drawTop));
        }
        // The older throw drops out and the new one goes last: {3, 4} with a forced 6 becomes {4,
        // 6}.
        EXPECT_EQ(seat.last2DiceValueArray, (std::array<int, 2>{c.history[1], value}));
    }
}

TEST(DiceRuleTest, NoSeatThrowsThreeSixesInARow) {
    OfflinePlayerState seat;
    seat.tokenPositions = {10, -1, -1, -1};
    ScriptedDraw draw{{6, 6, 5}};
    EXPECT_EQ(TakeDicisionToGetDiceValueForOffline(seat, draw.Source()), 6);
    EXPECT_EQ(TakeDicisionToGetDiceValueForOffline(seat, draw.Source()), 6);
    EXPECT_EQ(TakeDicisionToGetDiceValueForOffline(seat, draw.Source()), 5);
    // With {6, 6} in the history the third call asks for [1, 6), which leaves out the 6.
    EXPECT_EQ(draw.ranges.back(), std::make_pair(1, 6));
}

TEST(DiceRuleTest, AFaultySourceStillGivesAFace) {
    OfflinePlayerState seat;
    seat.tokenPositions = {10, -1, -1, -1};
    ScriptedDraw high{{9}};
    EXPECT_EQ(TakeDicisionToGetDiceValueForOffline(seat, high.Source()), 6);
    seat.last2DiceValueArray = {6, 6};
    // The upper limit follows the history: the 9 above came back as 6, but after two sixes even a
    // 6 is cut to 5.
    ScriptedDraw sixAfterSixes{{6}};
    EXPECT_EQ(TakeDicisionToGetDiceValueForOffline(seat, sixAfterSixes.Source()), 5);
    ScriptedDraw low{{0}};
    EXPECT_EQ(TakeDicisionToGetDiceValueForOffline(seat, low.Source()), 1);
    EXPECT_EQ(TakeDicisionToGetDiceValueForOffline(seat, nullptr), 1);
}

}  // namespace
}  // namespace ludo
