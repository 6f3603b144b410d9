// Plain rules of the presentation: safe-area anchors and the banner edge,
// progress texts, text formatting and lookups, the figure's angles, and the
// tables that come back to their defaults when a data asset is damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "games/blocklight/animation_controller.h"
#include "games/blocklight/background.h"
#include "games/blocklight/boosters.h"
#include "games/blocklight/localization.h"
#include "games/blocklight/pelod_game_settings.h"
#include "games/blocklight/safe_area.h"
#include "games/blocklight/skins.h"
#include "games/blocklight/skins_ui.h"
#include "games/blocklight/ui_booster_popups.h"

namespace blocklight {
namespace {

// Checks calculations and repair rules without opening a scene, by calling them directly and
// comparing the results with values worked out by hand. Where a rule has several cases they stand
// in a small table that one loop runs through. The data asset checks damage an object in memory,
// call OnLoaded as loading would, and look at what was put back. The tests share no state, so
// their order does not matter.
TEST(SafeArea, AnchorsOfTheSafeArea) {
    struct Case {
        engine::Rect safe;
        float w, h;
        bool force;
        engine::Vector2 min, max;
    } cases[] = {
        {{0, 0, 1125, 2436}, 1125, 2436, false, {0, 0}, {1, 1}},
        {{0, 102, 1125, 2304}, 1125, 2436, false, {0, 0.04187f}, {1, 0.98768f}},
        {{-10, -5, 1200, 2500}, 1125, 2436, false, {0, 0}, {1, 1}},  // clamped to the screen
        {{0, 0, 1125, 2436}, 1125, 2436, true, {0, 34.0f / 812}, {1, 768.0f / 812}},
        {{0, 0, 100, 100}, 0, 0, false, {0, 0}, {1, 1}},  // no screen: the full range
    };
    // Anchors are fractions of the screen: a safe area from 102 to 2406 on a height of 2436 gives
    // 102 / 2436 = 0.04187 and 2406 / 2436 = 0.98768. With force set, a safe area covering the
    // full screen still gets the fixed insets.
    for (const Case& c : cases) {
        SafeAnchors a = SafeAreaAnchors(c.safe, c.w, c.h, c.force);
        EXPECT_NEAR(a.min.x, c.min.x, 1e-4f);
        EXPECT_NEAR(a.min.y, c.min.y, 1e-4f);
        EXPECT_NEAR(a.max.x, c.max.x, 1e-4f);
        EXPECT_NEAR(a.max.y, c.max.y, 1e-4f);
    }
}

TEST(Background, ViewSize) {
    engine::Vector2 size;
    // The height is twice the orthographic size, 2 * 10 = 20, and the width follows the screen's
    // shape, 20 * 540 / 960 = 11.25.
    EXPECT_TRUE(ViewSize(10, 540, 960, size));
    EXPECT_FLOAT_EQ(size.x, 11.25f);
    EXPECT_FLOAT_EQ(size.y, 20);
    // Each row spoils one input. The function returns false yet still fills in a size, so a caller
    // that ignores the result has something to work with.
    for (auto [ortho, w, h] : {std::tuple{0.0f, 540, 960}, {-1.0f, 540, 960}, {std::nanf(""), 540, 960}, {10.0f, 0, 960},
                               {10.0f, 540, -1}}) {
        EXPECT_FALSE(ViewSize(ortho, w, h, size));
        EXPECT_FLOAT_EQ(size.x, 10);  // the stand-in size
        EXPECT_FLOAT_EQ(size.y, 10);
    }
}

TEST(SafeArea, BannerEdge) {
    // The edge is the banner's share of the screen height, 174 / 1920 or about 0.09, and falls to
    // 0 when no banner is shown.
    EXPECT_FLOAT_EQ(AdController::BannerAnchor(1920, true), 174.0f / 1920);
    EXPECT_FLOAT_EQ(AdController::BannerAnchor(1920, false), 0);
    EXPECT_FLOAT_EQ(AdController::BannerAnchor(0, true), 0);  // no division by a zero height
}

TEST(SafeArea, RatePromptTable) {
    RateUsData d;
    EXPECT_TRUE(d.IsSatisfactionPoint(25));
    // The two questions use different lists: 25 is in the first and not in the second.
    EXPECT_FALSE(d.IsSatisfactionPoint(26));
    EXPECT_TRUE(d.IsFirstStasifactionPoint(5));
    EXPECT_FALSE(d.IsFirstStasifactionPoint(25));
    EXPECT_EQ(GameStats::GetTypes().size(), 8u);
}

TEST(Progress, TextsOfTheBar) {
    using F = ProgressUIDisplay::FormatType;
    struct Case {
        F type;
        const char* format;
        int current, total;
        const char* text;
    } cases[] = {
        {F::AmountFromTotal, "", 3, 12, "3/12"},
        {F::Percentage, "", 1, 3, "34%"},  // rounded up
        {F::Percentage, "{0} percent", 50, 100, "50 percent"},
        {F::Percentage, "", 0, 0, "0%"},  // a level without blocks
        {F::AmountFromTotal, "", 0, 0, "0/0"},
    };
    // An empty format falls back to the type's own text. One block of three is 33.3 percent and
    // shows as 34, and a total of zero gives 0% without dividing.
    for (const Case& c : cases) EXPECT_EQ(ProgressUIDisplay::Compose(c.type, c.format, c.current, c.total), c.text);
}

TEST(Texts, FormattingAndLookups) {
    EXPECT_EQ(FormatText("LEVEL {0} of {1}", {"3", "12"}), "LEVEL 3 of 12");
    EXPECT_EQ(FormatText("{1}{0}", {"a"}), "{1}a");  // a placeholder without a parameter stays
    EXPECT_EQ(FormatText("{x} {", {"a"}), "{x} {");
    Localization l;
    l.textData = {{"Game_Progress", "{0}%"}, {"Empty", ""}};
    l.alertData = {{"0", "HOLD ON", "Level {0}", {"OK"}}};
    EXPECT_EQ(l.GetString("Game_Progress"), "{0}%");
    EXPECT_EQ(l.GetString("Missing"), "Missing");
    // An empty text counts as missing, so both cases give the id, which shows on screen what has
    // to be filled in.
    EXPECT_EQ(l.GetString("Empty"), "Empty");
    EXPECT_EQ(l.GetStringFormatted("Game_Progress", {"40"}), "40%");
    // The alert is found by its number written as text, here "0". A number without a record gives
    // null, so callers must check.
    ASSERT_NE(l.GetAlert(AlertTypes{}), nullptr);
    EXPECT_EQ(l.GetAlert(static_cast<AlertTypes>(3)), nullptr);
}

TEST(Figure, AnglesOfFlightAndStanding) {
    struct Dir {
        engine::Vector2 v;
        float angle;
    } dirs[] = {{{5, 0}, 90}, {{-5, 0}, -90}, {{0, -3}, 0}, {{0, 0}, 0}};
    // The angle is measured from straight down, positive to the right. No movement gives 0.
    for (const Dir& d : dirs) EXPECT_NEAR(AnimationController::DirectionAngle(d.v), d.angle, 1e-3f);
    // Straight up may come out as 180 or -180, so only the size is compared.
    EXPECT_NEAR(std::fabs(AnimationController::DirectionAngle({0, 4})), 180, 1e-3f);
    EXPECT_NEAR(AnimationController::StandAngle({0, 1}), 0, 1e-4f);   // on top of a block
    EXPECT_NEAR(AnimationController::StandAngle({1, 0}), -90, 1e-4f);  // on its right side
    // The turn takes the shorter way and stops on the target.
    EXPECT_NEAR(AnimationController::TurnTowards(170, -170, 5), 175, 1e-4f);
    // From -170 to 170 is 20 degrees across the 180 mark and 340 the other way, so a step of 5
    // leads to -175.
    EXPECT_NEAR(AnimationController::TurnTowards(-170, 170, 5), -175, 1e-4f);
    // Only 2 degrees remain, less than the step of 5, so the turn ends on 12 and does not
    // overshoot to 15.
    EXPECT_NEAR(AnimationController::TurnTowards(10, 12, 5), 12, 1e-4f);
    EXPECT_NEAR(AnimationController::TurnTowards(0, 90, 6), 6, 1e-4f);
}

TEST(DataAssets, DamagedValuesGoBackToTheirDefaults) {
    PelodGameSettings s;
    s.player.jumpPower.x = std::numeric_limits<float>::quiet_NaN();
    s.player.gravityScale = std::numeric_limits<float>::infinity();
    s.block.circlePartitions = 0;
    s.cameraFocus.blendTime = 0;  // a divisor of the blends
    s.OnLoaded();
    // The expected value comes from a freshly made PlayerSettings, so tuning the default does not
    // break the test.
    EXPECT_FLOAT_EQ(s.player.jumpPower.x, PlayerSettings().jumpPower.x);
    EXPECT_FLOAT_EQ(s.player.gravityScale, PlayerSettings().gravityScale);
    EXPECT_EQ(s.block.circlePartitions, 3);
    EXPECT_FLOAT_EQ(s.cameraFocus.blendTime, CameraFocusSettings().blendTime);

    SkinsData skins;
    skins.list = {nullptr};  // a path that named no skin
    skins.OnLoaded();
    // Dropping the null would leave the list empty, so one default skin is put in and front()
    // stays valid.
    ASSERT_EQ(skins.Count(), 1);
    EXPECT_EQ(skins.list.front()->id, "pelodu");

    BoostersConfiguration boosters;
    boosters.boosters.push_back(nullptr);
    boosters.OnLoaded();
    EXPECT_EQ(boosters.boosters.size(), 3u);
}

TEST(StoreReminder, MinutesBetweenStoredTimes) {
    // A stored minute is 600,000,000 units. The LL keeps the products in 64 bits, as 59 times that
    // no longer fits in 32.
    long long minute = 10'000LL * 60'000;
    // Part minutes are cut off: 59 seconds count as 0.
    EXPECT_EQ(StoreEnforceService::ElapsedMinutes(0, 59 * minute / 60), 0);
    EXPECT_EQ(StoreEnforceService::ElapsedMinutes(0, minute), 1);
    // 1441 minutes are one more than a day, and the count does not start again.
    EXPECT_EQ(StoreEnforceService::ElapsedMinutes(0, 1441 * minute), 1441);
}

}  // namespace
}  // namespace blocklight
