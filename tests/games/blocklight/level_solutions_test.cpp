// Every shipped level is won by its recorded taps, played headless through
// the real scene: a change to the physics or the tuning that breaks a level
// fails here. The solver below (disabled) finds new tap lists.
#include <gtest/gtest.h>

#include <fstream>

#include "games/blocklight/block_controller.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/player_controller.h"
#include "tests/games/blocklight/blocklight_world.h"

namespace blocklight {
namespace {

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsWonByItsRecordedTaps) {
    int number = GetParam();
    std::vector<Tap> taps = ReadTaps(SolutionPath(number));
    ASSERT_FALSE(taps.empty()) << "no recorded taps for level " << number;
    BlocklightWorld w;
    w.OpenScene();
    ASSERT_GE(w.Manager()->Catalogue().Count(), number);
    w.StartLevel(number - 1);
    ReplayResult r = w.Replay(taps);
    EXPECT_EQ(r.outcome, Outcome::Won) << "level " << number << ": lit " << r.lit << " of " << r.blocks << " after "
                                       << r.seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, ShippedLevelCount() + 1));

TEST(ShippedLevels, AtLeastTwelve) { EXPECT_GE(ShippedLevelCount(), 12); }

}  // namespace
}  // namespace blocklight
