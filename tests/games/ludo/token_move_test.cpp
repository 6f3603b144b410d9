/*
 * Checks the index arithmetic of a token move without a board: where a throw lands, which squares
 * it passes and how a captured token walks back. The target and the walk come from separate calls,
 * so a table fixes both for chosen cases and a sweep then checks that they agree.
 */
#include "games/ludo/token_move.h"

#include <gtest/gtest.h>

#include "games/ludo/board_indices.h"
#include "games/ludo/movable_tokens.h"

namespace ludo {
namespace {

TEST(TokenMoveTest, TargetsAndWalks) {
    struct Case {
        const char* name;
        int start, dice;
        bool closed;
        int target;
        std::vector<int> walk;
    };
    const Case cases[] = {
        {"out of the yard: one square", -1, 6, false, 0, {0}},
        {"along the track", 10, 4, false, 14, {11, 12, 13, 14}},
        {"into the home column", 48, 5, false, 53, {49, 50, 51, 52, 53}},
        {"exactly home", 53, 3, false, 56, {54, 55, 56}},
        {"closed: round past the column", 48, 5, true, 1, {49, 50, -2, 0, 1}},
        {"closed: onto the wrap square", 50, 1, true, -2, {-2}},
        {"closed: 50 with a 6", 50, 6, true, 4, {-2, 0, 1, 2, 3, 4}},
        {"from the wrap square", -2, 3, true, 2, {0, 1, 2}},
        {"from the wrap square, column open", -2, 1, false, 0, {0}},
        {"closed: yard unaffected", -1, 6, true, 0, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TokenTargetIndex(c.start, c.dice, c.closed), c.target);
        EXPECT_EQ(TokenMoveWalk(c.start, c.dice, c.closed), c.walk);
    }
}

TEST(TokenMoveTest, EveryLegalWalkEndsOnItsTarget) {
    for (int closed = 0; closed < 2; ++closed) {
        // Begins at -2 so that the wrap square and the yard at -1 are swept along with the track
        // and the column.
        for (int start = -2; start <= FINAL_POSITION; ++start) {
            // A shut home column keeps tokens off it.
            if (closed && start > kLastTrackIndex) continue;
            for (int dice = 1; dice <= 6; ++dice) {
                if (!IsTokenMovable(start, dice)) continue;
                const auto walk = TokenMoveWalk(start, dice, closed != 0);
                ASSERT_FALSE(walk.empty());
                EXPECT_EQ(walk.back(), TokenTargetIndex(start, dice, closed != 0))
                    << start << " + " << dice << " closed " << closed;
                // Leaving the yard takes one square whatever the throw; elsewhere the walk has one
                // square per pip.
                EXPECT_EQ(walk.size(), start == START_POSITION ? 1u : static_cast<size_t>(dice));
            }
        }
    }
}

TEST(TokenMoveTest, CapturedTokensWalkBackToTheirYard) {
    // The walk includes the square the token stands on and stops at 1, so 5 gives five entries and
    // 0 gives none.
    EXPECT_EQ(KillTokenWalkBack(5), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_TRUE(KillTokenWalkBack(0).empty());
    const auto fromWrap = KillTokenWalkBack(CIRCULAR_ROUND_LAST_POSITION);
    // Counting from 50 down to 1 gives 50 entries.
    ASSERT_EQ(fromWrap.size(), 50u);
    EXPECT_EQ(fromWrap.front(), 50);
    EXPECT_EQ(fromWrap.back(), 1);
}

}  // namespace
}  // namespace ludo
