// The revive spot search: zones first, then the unlit block nearest to the
// last landing, then a lit block near it; once per level.
#include <gtest/gtest.h>

#include "games/blocklight/revive_search.h"

namespace blocklight {
namespace {

// With a half height of 0.5 the top of a block is at y + 0.5, so a block at y = 0 gives a spot at
// 0.5 + 2 = 2.5.
ReviveBlock B(int id, float x, float y, bool lit, bool doNotRevive = false) {
    ReviveBlock b;
    b.id = id;
    b.position = {x, y};
    b.halfHeight = 0.5f;
    b.lit = lit;
    b.doNotRevive = doNotRevive;
    return b;
}

// The lit and unlit lists are filled from the same blocks, so the three lists agree, but they hold
// copies: editing q.blocks afterwards does not change them. Ids equal the list index in every call
// here. The death position lies 20 below the row of blocks, clear of them and inside the zones
// that are drawn around it.
ReviveQuery Query(std::vector<ReviveBlock> blocks, int last) {
    ReviveQuery q;
    q.blocks = blocks;
    for (auto& b : blocks) (b.lit ? q.litBlocks : q.unlitBlocks).push_back(b);
    q.lastTouchedBlock = last;
    q.deathPosition = {0, -20};
    return q;
}

TEST(ReviveSearch, ClosestUnlitBlockWins) {
    ReviveQuery q = Query({B(0, 0, 0, true), B(1, 7, 0, false), B(2, 14, 0, false)}, 0);
    auto spot = ReviveSearch::CanRevive(q, ReviveType::ClosestBlock);
    ASSERT_TRUE(spot);
    EXPECT_FLOAT_EQ(spot->x, 7);
    EXPECT_FLOAT_EQ(spot->y, 2.5f);  // 2 above the top of its bounds
}

TEST(ReviveSearch, BlockedAndMarkedCandidatesLose) {
    // Block 1 is nearest at distance 5 but marked, block 2 at 7 is refused by the callback, so the
    // search has to go on to 14.
    ReviveQuery q = Query({B(0, 0, 0, true), B(1, 5, 0, false, true), B(2, 7, 0, false), B(3, 14, 0, false)}, 0);
    q.blocked = [](engine::Vector2 spot, int) { return spot.x == 7; };
    auto spot = ReviveSearch::CanRevive(q, ReviveType::ClosestBlock);
    ASSERT_TRUE(spot);
    EXPECT_FLOAT_EQ(spot->x, 14);
}

TEST(ReviveSearch, FallsBackToTheLastTouchedBlock) {
    // Nothing is unlit, so the closest search has no candidate. Block 1 was touched last, hence 7
    // and not 0.
    ReviveQuery q = Query({B(0, 0, 0, true), B(1, 7, 0, true)}, 1);
    auto spot = ReviveSearch::CanRevive(q, ReviveType::ClosestBlock);
    ASSERT_TRUE(spot);
    EXPECT_FLOAT_EQ(spot->x, 7);
}

TEST(ReviveSearch, NoneFound) {
    struct Case {
        const char* what;
        ReviveQuery q;
    };
    ReviveQuery used = Query({B(0, 0, 0, true), B(1, 7, 0, false)}, 0);
    used.hasUsedRevive = true;
    // Query always fills in the last landing, so it has to be reset by hand here.
    ReviveQuery noLanding = Query({B(0, 0, 0, false)}, 0);
    noLanding.lastTouchedBlock.reset();
    // The gap of 30 is what fails here; with a gap of 7 the same kind of level gives a spot.
    ReviveQuery farApart = Query({B(0, 0, 0, true), B(1, 30, 0, true)}, 0);
    ReviveQuery noRevive = Query({B(0, 0, 0, true), B(1, 7, 0, false)}, 0);
    // The rectangle surrounds the death position (0, -20). Without it the unlit block at x = 7
    // would be the answer.
    noRevive.zones.push_back(ReviveZoneShape{{{-5, -25}, {5, -25}, {5, -15}, {-5, -15}}, ReviveZoneMode::NoRevive, {}});
    for (const Case& c : std::vector<Case>{{"second death", used}, {"never landed", noLanding},
                                           {"only far lit blocks", farApart}, {"died in a no-revive zone", noRevive}})
        EXPECT_FALSE(ReviveSearch::CanRevive(c.q, ReviveType::ClosestBlock)) << c.what;
}

TEST(ReviveSearch, SafeZoneGivesItsSpot) {
    ReviveQuery q = Query({B(0, 0, 0, true)}, 0);
    // The zone's own spot is raised by 2 as well: (3, 4) comes back as (3, 6).
    q.zones.push_back(ReviveZoneShape{{{-5, -25}, {5, -25}, {5, -15}, {-5, -15}}, ReviveZoneMode::SafeZone, {3, 4}});
    auto spot = ReviveSearch::CanRevive(q, ReviveType::ClosestBlock);
    ASSERT_TRUE(spot);
    EXPECT_FLOAT_EQ(spot->x, 3);
    EXPECT_FLOAT_EQ(spot->y, 6);
}

TEST(ReviveSearch, CandidateInsideAZoneEndsTheClosestSearch) {
    ReviveQuery q = Query({B(0, 0, 0, true), B(1, 7, 0, false)}, 0);
    // This zone holds the candidate at (7, 0) but not the death position, so it does not hand out
    // a spot of its own.
    q.zones.push_back(ReviveZoneShape{{{6, -1}, {8, -1}, {8, 1}, {6, 1}}, ReviveZoneMode::SafeZone, {}});
    auto spot = ReviveSearch::CanRevive(q, ReviveType::ClosestBlock);
    ASSERT_TRUE(spot);  // the last-touched search decides
    EXPECT_FLOAT_EQ(spot->x, 0);
}

TEST(ReviveSearch, OneBlockLevelIsSafe) {
    // A lone block has no neighbour to be too far from, so the distance rule lets it pass.
    ReviveQuery q = Query({B(0, 0, 0, true)}, 0);
    EXPECT_TRUE(ReviveSearch::CanSpawnOnBlock(q, q.blocks[0]));
    EXPECT_TRUE(ReviveSearch::CanRevive(q, ReviveType::LastBlock));
}

TEST(ReviveSearch, DistanceRule) {
    ReviveQuery level = Query({B(0, 0, 0, true), B(1, 12, 0, true)}, 0);
    EXPECT_FALSE(ReviveSearch::CanSpawnOnBlock(level, level.blocks[0]));
    // The straight distance is about 12.6, more than the 12 that fails above, yet this passes: the
    // blocks are only 4 apart sideways, so the rule is not plain distance.
    ReviveQuery above = Query({B(0, 0, 12, true), B(1, 4, 0, true)}, 0);
    EXPECT_TRUE(ReviveSearch::CanSpawnOnBlock(above, above.blocks[0]));
}

}  // namespace
}  // namespace blocklight
