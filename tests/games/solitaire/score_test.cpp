/*
 * Checks the arcade result, the stored best times, the setting defaults and the play screen's
 * texts. The result and text functions are plain calculations, while the best times and settings
 * live in engine::Prefs, which BestTimesTest empties around each test.
 */
#include "games/solitaire/score.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "games/solitaire/solitaire_prefs.h"

namespace solitaire {
namespace {

// The times sit on both sides of the limits at 120 and 180. The rows fit 18000 - 100t, then 15000
// - 50t, then 1200 - t, so 1300 gives -100: the score is not held at zero.
TEST(ArcadeScore, StarsAndScoreByTime) {
    const struct {
        int time;
        ArcadeResult expected;
    } cases[] = {
        {0, {18000, 3}},  {119, {6100, 3}}, {120, {9000, 2}},
        {179, {6050, 2}}, {180, {1020, 1}}, {1300, {-100, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(ComputeArcadeResult(c.time), c.expected) << c.time;
}

class BestTimesTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Prefs::DeleteAll(); }
    void TearDown() override { engine::Prefs::DeleteAll(); }
};

TEST_F(BestTimesTest, StartEmptyAndKeepTheThreeBestWithoutTies) {
    SaveTopScore(50);  // the first call only creates the empty times
    EXPECT_EQ(GetTopScore(), (std::array<int, 3>{10000, 10000, 10000}));
    SaveTopScore(300);
    SaveTopScore(100);
    EXPECT_EQ(GetTopScore(), (std::array<int, 3>{100, 300, 10000}));
    SaveTopScore(200);
    EXPECT_EQ(GetTopScore(), (std::array<int, 3>{100, 200, 300}));
    SaveTopScore(200);  // a tie does not enter, not even below
    EXPECT_EQ(GetTopScore(), (std::array<int, 3>{100, 200, 300}));
    // 100 ties with the best and 400 is worse than the third, so neither enters.
    SaveTopScore(100);
    SaveTopScore(400);
    EXPECT_EQ(GetTopScore(), (std::array<int, 3>{100, 200, 300}));
    SaveTopScore(90);
    EXPECT_EQ(GetTopScore(), (std::array<int, 3>{90, 100, 200}));
}

TEST_F(BestTimesTest, SettingDefaultsAndDrawMode) {
    engine::Prefs::SetInt(kCardFaceKey, 2);
    InitSolitairePrefs(5, 10);
    EXPECT_EQ(engine::Prefs::GetInt(kCardFaceKey), 2);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Prefs::GetInt(kCardBackKey, -1), 0);
    EXPECT_EQ(GetDrawMode(), eModeDraw::OneCard);
    EXPECT_EQ(DrawModeFromSetting(0), eModeDraw::ThreeCard);
    EXPECT_EQ(GetTopScore()[0], kEmptyTopScore);
}

TEST(PlayTexts, MoveAndClock) {
    EXPECT_EQ(FormatMoveText(12), "Move : 12");
    EXPECT_EQ(FormatTimeText(125), "Time 02:05");
    // Minutes do not roll over into hours: 6005 = 100 * 60 + 5.
    EXPECT_EQ(FormatTimeText(6005), "Time 100:05");
}

}  // namespace
}  // namespace solitaire
