#include "games/solitaire/level_progress.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "solitaire_fixtures.h"

namespace solitaire {
namespace {

class LevelProgressTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Prefs::DeleteAll(); }
    void TearDown() override { engine::Prefs::DeleteAll(); }
};

TEST_F(LevelProgressTest, NewPlayerText) {
    EXPECT_EQ(CreateNewDataUser(2, 3), "*+1-0-0+0-0-0+0-0-0*+0-0-0+0-0-0+0-0-0");
    LevelProgress p(5, 10);
    p.LoadUserData();
    EXPECT_EQ(engine::Prefs::GetString(kUserDataKey), CreateNewDataUser(5, 10));
    ASSERT_EQ(p.AllMapData.size(), 5u);
    EXPECT_EQ(p.AllMapData[1][0], (MapData{1, 0, 0, false}));
    EXPECT_EQ(p.AllMapData[1][1], (MapData{2, 0, 0, true}));
    EXPECT_EQ(p.AllMapData[3][9].Level, 10);
}

TEST_F(LevelProgressTest, TextRoundTripKeepsANegativeScore) {
    // A slow arcade win scores below zero; the progress must still read back.
    const std::string text = "*+1-3-17500+1-1--300+0-0-0*+0-0-0";
    const auto maps = ParseUserData(text);
    ASSERT_TRUE(maps);
    EXPECT_EQ(maps->at(1)[1], (MapData{2, 1, -300, false}));
    EXPECT_EQ(WriteUserData(*maps), text);
    EXPECT_TRUE(ParseUserData("ignored*+1-0-0"));
}

TEST_F(LevelProgressTest, DamagedTextIsReplacedByANewPlayer) {
    for (const char* bad :
         {"", "no maps here", "*+1-0", "*+x-0-0", "*+1-0-0-0", "*+1-0-", "*****", "**+1-0-0",
          "*x+1-0-0+0-0-0+0-0-0*+0-0-0+0-0-0+0-0-0", "*+1-0-0+0-0-0*+0-0-0+0-0-0+0-0-0",
          "*+1-0-0+0-0-0+0-0-0"}) {
        engine::Prefs::DeleteAll();
        engine::Prefs::SetString(kUserDataKey, bad);
        testing::LogCapture log;
        LevelProgress p(2, 3);
        p.LoadUserData();
        EXPECT_EQ(engine::Prefs::GetString(kUserDataKey), CreateNewDataUser(2, 3)) << bad;
        EXPECT_EQ(p.AllMapData.size(), 2u) << bad;
        EXPECT_EQ(log.lines.size(), 1u) << bad;
        // The damaged text is set aside, not lost.
        EXPECT_EQ(engine::Prefs::GetString(kDamagedUserDataKey, "none"), bad) << bad;
    }
    // A well-formed progress of the right shape is kept as it is.
    engine::Prefs::DeleteAll();
    const std::string good = "*+1-3-100+1-0-0+0-0-0*+0-0-0+0-0-0+0-0-0";
    engine::Prefs::SetString(kUserDataKey, good);
    LevelProgress p(2, 3);
    p.LoadUserData();
    EXPECT_EQ(engine::Prefs::GetString(kUserDataKey), good);
    EXPECT_FALSE(engine::Prefs::HasKey(kDamagedUserDataKey));
}

TEST_F(LevelProgressTest, WinsUnlockTheNextLevelAndTheNextMap) {
    LevelProgress p(2, 3);
    p.LoadUserData();
    p.CurrentLevel = 0;
    p.CurrentMap = 1;
    p.SavePoint({1, 3, 17000, false});
    EXPECT_EQ(p.CurrentLevel, 1);
    EXPECT_FALSE(p.AllMapData[1][1].IsLock);
    EXPECT_TRUE(p.AllMapData[1][2].IsLock);
    EXPECT_EQ(engine::Prefs::GetString(kUserDataKey), "*+1-3-17000+1-0-0+0-0-0*+0-0-0+0-0-0+0-0-0");
    EXPECT_EQ(engine::Prefs::GetInt(kLevelMaxKey), 1);

    p.CurrentLevel = 2;
    p.SavePoint({3, 1, 20, false});  // the last level of map 1
    EXPECT_FALSE(p.AllMapData[2][0].IsLock);
    EXPECT_EQ(engine::Prefs::GetInt(kLevelMaxKey), 3);
}

// With 10 levels a map, the 10th win moves to map 2 and makes its first record
// current; map 1's records never overwrite map 2's.
TEST_F(LevelProgressTest, LevelArithmeticUsesTheLevelsPerMapAcrossAMapBoundary) {
    engine::Prefs::SetString(kUserDataKey, "*+1-3-100+1-3-100+1-3-100+1-3-100+1-3-100+1-3-100"
                                           "+1-3-100+1-3-100+1-3-100+1-0-0"
                                           "*+0-2-555+0-0-0+0-0-0+0-0-0+0-0-0+0-0-0+0-0-0+0-0-0+0-0-0+0-0-0");
    LevelProgress p(2, 10);
    p.LoadUserData();
    struct Case {
        int level, map, box;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{9, 1, 9}, Case{10, 2, 0}, Case{19, 2, 9}}) {
        EXPECT_EQ(p.MapOfLevel(c.level), c.map) << c.level;
        EXPECT_EQ(p.BoxOfLevel(c.level), c.box) << c.level;
    }
    p.SelectLevel(9);
    EXPECT_EQ(p.CurrentMapData, (MapData{10, 0, 0, false}));
    p.SavePoint({10, 2, 9000, false});
    EXPECT_EQ(p.CurrentLevel, 10);
    EXPECT_EQ(p.CurrentMap, 2);
    EXPECT_EQ(p.AllMapData[1][9], (MapData{10, 2, 9000, false}));
    // Map 2 keeps its stored record; only its lock opens.
    EXPECT_EQ(p.AllMapData[2][0], (MapData{1, 2, 555, false}));
    EXPECT_EQ(p.CurrentMapData, p.AllMapData[2][0]);
    EXPECT_EQ(engine::Prefs::GetInt(kLevelMaxKey), 10);

    // The last level of the last map stays current after its win.
    p.SelectLevel(19);
    p.SavePoint({10, 3, 17000, false});
    EXPECT_EQ(p.CurrentLevel, 19);
    EXPECT_EQ(p.CurrentMap, 2);
    EXPECT_EQ(p.AllMapData[2][9].Score, 17000);
}

TEST_F(LevelProgressTest, MapShownFirstHoldsTheFirstUnscoredLevel) {
    LevelProgress p(3, 2);
    p.AllMapData = *ParseUserData("*+1-1-5+1-1-5*+1-1-5+1-0-0*+0-0-0+0-0-0");
    EXPECT_EQ(p.MapToShow(), 2);
    p.AllMapData = *ParseUserData("*+1-1-5+1-1-5*+1-1-5+1-1-5*+1-1-5+1-1--3");
    EXPECT_EQ(p.MapToShow(), 2);  // every level scored: the map before the last
}

}  // namespace
}  // namespace solitaire
