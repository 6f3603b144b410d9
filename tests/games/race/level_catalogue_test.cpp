// The level table, the catalogue's order, exclusions, the completed list
// and the level to race.
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "games/race/level_catalogue.h"
#include "games/race/tuning.h"

namespace race {
namespace {

// Ids run from 0 to count - 1, so they never meet the built-in ids 101 to 132 and a test can tell
// the two sources apart by id alone.
std::vector<Level> Generated(int count) {
    std::vector<Level> out;
    for (int i = 0; i < count; ++i) out.push_back(Level{i, {1, 2}, LevelType::NormalLevel});
    return out;
}

// With fromRandom false the listed rows go in from the front; with true they go in from index 100,
// or at the end when there are fewer levels than that.
LevelCatalogue BuiltIn(int generated, bool fromRandom = false) {
    LevelCatalogue c;
    c.Build(Generated(generated), ParseLevelInfo(FirebaseController::kBuiltInLevelInfo),
            ParseIdList(FirebaseController::kBuiltInLevelList, "LevelList parse error: "), fromRandom);
    return c;
}

TEST(RaceCatalogue, TheBuiltInTableComesFirstThenTheGeneratedLevels) {
    engine::testing::Harness h;
    LevelCatalogue c = BuiltIn(100);
    // 32 table rows plus 100 generated levels; the rows take indexes 0 to 31, so generated id 0
    // sits at index 32.
    ASSERT_EQ(c.allLevels.size(), 132u);
    EXPECT_EQ(c.allLevels[0].levelId, 101);
    EXPECT_EQ(c.allLevels[0].obstacleIds, (std::vector<int>{21, 22}));
    EXPECT_EQ(c.allLevels[2].obstacleIds, (std::vector<int>{15, 10, 27, 2}));
    EXPECT_EQ(c.allLevels[31].levelId, 132);
    EXPECT_EQ(c.allLevels[32].levelId, 0);
    // No level has the id -1, so nothing counts as completed and the first level in order is
    // raced; adding 101 moves the choice on to 102.
    c.LoadCompleted("-1");
    EXPECT_EQ(c.GetCurrentLevelData()->levelId, 101);
    c.LoadCompleted("-1,101");
    EXPECT_EQ(c.GetCurrentLevelData()->levelId, 102);
}

TEST(RaceCatalogue, InsertsAreClampedToTheCatalogue) {
    engine::testing::Harness h;
    // Fewer than 100 generated levels: the listed rows join at the end.
    LevelCatalogue fromRandom = BuiltIn(10, true);
    ASSERT_EQ(fromRandom.allLevels.size(), 42u);
    EXPECT_EQ(fromRandom.allLevels[10].levelId, 101);
    EXPECT_EQ(fromRandom.allLevels.back().levelId, 132);
    LevelCatalogue full = BuiltIn(100, true);
    EXPECT_EQ(full.allLevels[100].levelId, 101);
    // A listed id with no row leaves a hole in the order, not past the end.
    LevelCatalogue sparse;
    // 103 is third in the list but only one level is in place when its turn comes, so it lands at
    // index 1, not 2.
    sparse.Build({}, ParseLevelInfo("101.1.2,103.3.4"), {101, 102, 103}, false);
    ASSERT_EQ(sparse.allLevels.size(), 2u);
    EXPECT_EQ(sparse.allLevels[0].levelId, 101);
    EXPECT_EQ(sparse.allLevels[1].levelId, 103);
}

TEST(RaceCatalogue, RowsAndListsSkipWhatDoesNotParse) {
    engine::testing::Harness h;
    // A bad part costs only itself, not its row: "7" keeps a row with the unset id and no
    // obstacles, and "9.1.y.2" keeps obstacles 1 and 2.
    const FirebaseLevels t = ParseLevelInfo("7,8.x.3,9.1.y.2");
    ASSERT_EQ(t.levels.size(), 3u);
    EXPECT_EQ(t.levels[0].levelId, kUnsetLevelId);
    EXPECT_TRUE(t.levels[0].obstacleIds.empty());
    EXPECT_EQ(t.levels[1].obstacleIds, std::vector<int>{3});
    EXPECT_EQ(t.levels[2].obstacleIds, (std::vector<int>{1, 2}));
    LevelCatalogue c = BuiltIn(0);
    c.LoadCompleted("abc");
    EXPECT_TRUE(c.completedLevelIds.empty());
    EXPECT_TRUE(h.Logged("Completed level id error : abc"));
    // The bad entry is logged while the good one still takes effect, so 102 moves up to the front.
    c.RemoveExcluded("101,zz");
    EXPECT_EQ(c.allLevels[0].levelId, 102);
    EXPECT_TRUE(h.Logged("Excluded level id error : zz"));
}

TEST(RaceCatalogue, AnEmptyCatalogueHasNoLevelAndAllCompletedDrawsOne) {
    engine::testing::Harness h;
    LevelCatalogue empty;
    EXPECT_FALSE(empty.GetCurrentLevelData());
    EXPECT_TRUE(h.Logged("There is no levels"));
    LevelCatalogue c;
    c.Build(Generated(3), {}, {}, false);
    // All three generated ids are completed, yet a level must still come back; which one is left
    // unchecked.
    c.LoadCompleted("-1,0,1,2");
    ASSERT_TRUE(c.GetCurrentLevelData());
    EXPECT_EQ(c.AddLevelToCompletedLevels(5), "-1,0,1,2,5");
}

}  // namespace
}  // namespace race
