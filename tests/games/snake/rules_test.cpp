// The snake's plain rules: the trail and its followers, the climb speed,
// the strike test, the block colours and the smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "games/snake/rules/climb_speed.h"
#include "games/snake/rules/hsb_color.h"
#include "games/snake/rules/trail.h"

namespace snake {
namespace {

using engine::Vector3;

// Calls the snake's rules as plain functions, with no scene. The trail and the smoothing keep
// their state in variables the caller owns: UpdateTrail adds to and trims the list of points, with
// the head's point first, and places the followers along it, while SmoothDamp carries its velocity
// from call to call. Both are therefore run over many small steps, as in play. The climb speed,
// strike and colour rules depend only on their arguments and are checked by value.
TEST(Trail, FollowersWaitAtTheLaunchPointAndLeaveOneByOne) {
    std::vector<Vector3> points{{0, 0, 0}, {0, 0, 0}};
    std::vector<Vector3> followers;
    TrailSettings s;
    // Counts the balls that have left the launch point. Index 0 is skipped, because only the balls
    // behind the head are of interest.
    auto placedAway = [&] {
        int n = 0;
        for (size_t k = 1; k < followers.size(); ++k)
            if (followers[k].y > 1e-4f) ++n;
        return n;
    };
    // The trail has no length yet, so the followers must all stay at the launch point.
    UpdateTrail(points, {0, 0, 0}, 5, s, followers);
    for (size_t k = 1; k < 5; ++k) EXPECT_FLOAT_EQ(followers[k].y, 0);
    // The head climbs in steps of 0.05: ball k leaves once the trail is k * 0.75 long.
    std::vector<int> leftAt;
    for (int step = 1; step <= 80; ++step) {
        float y = 0.05f * static_cast<float>(step);
        int before = placedAway();
        UpdateTrail(points, {0, y, 0}, 5, s, followers);
        if (placedAway() > before) leftAt.push_back(step);
    }
    ASSERT_EQ(leftAt.size(), 4u);
    // The departures fall near steps 15, 30, 45 and 60, that is at lengths 0.75, 1.5, 2.25 and 3.
    // The tolerance allows about two steps.
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(0.05f * static_cast<float>(leftAt[k]), 0.75f * static_cast<float>(k + 1), 0.11f);
    // After 80 steps the head is at 4, so ball 1 sits at 3.25 and ball 4 at 1.
    EXPECT_NEAR(followers[1].y, 4.0f - 0.75f, 0.06f);
    EXPECT_NEAR(followers[4].y, 4.0f - 3.0f, 0.06f);
}

// With no followers to place, the points behind the head serve nothing and are dropped.
TEST(Trail, ASingleBallKeepsOnlyTheHeadPoint) {
    std::vector<Vector3> points{{0, 0, 0}, {0, 0, 0}};
    std::vector<Vector3> followers;
    UpdateTrail(points, {0, 2, 0}, 1, TrailSettings{}, followers);
    EXPECT_EQ(points.size(), 1u);
}

TEST(Trail, PointsNoBallNeedsAreTrimmed) {
    std::vector<Vector3> points{{0, 0, 0}, {0, 0, 0}};
    std::vector<Vector3> followers;
    for (int step = 1; step <= 200; ++step) UpdateTrail(points, {0, 0.05f * step, 0}, 3, TrailSettings{}, followers);
    // Two followers need 1.5 units: about 15 points of 0.1, plus the head.
    EXPECT_LE(points.size(), 18u);
    // The head ends at 200 * 0.05 = 10 and ball 2 hangs 1.5 behind it, at 8.5. Trimming too much
    // would take away the points it is placed by.
    EXPECT_NEAR(followers[2].y, 10.0f - 1.5f, 1e-3f);
}

TEST(Trail, TheLostHeadsPointsAheadOfTheNewHeadAreDropped) {
    std::vector<Vector3> points{{0, 3, 0}, {0, 2.5f, 0}, {0, 2, 0}, {0, 1.5f, 0}, {0, 1, 0}};
    TrimTrailAhead(points, {0, 3, 0}, {0, 2.2f, 0});
    ASSERT_FALSE(points.empty());
    // The new head at 2.2 lies between 2.5 and 2, so the point at 2.5 is kept as the upper end of
    // that stretch and only the one at 3 goes.
    EXPECT_FLOAT_EQ(points[0].y, 2.5f);  // the last point ahead of the new head
    EXPECT_FLOAT_EQ(points[1].y, 2.0f);
}

TEST(ClimbSpeed, GrowsInStepsOfFiftyPointsUpToTheTop) {
    ClimbSpeedSettings s;
    struct Case { int score; float speed; };
    // The speed is 5 plus 1 for each full 50 points, up to 15. A score of 120 holds two full steps
    // and gives 7; 500 holds ten and reaches the top, where 1000 stays too.
    for (Case c : {Case{0, 5}, Case{49, 5}, Case{50, 6}, Case{120, 7}, Case{499, 14}, Case{500, 15}, Case{1000, 15}})
        EXPECT_FLOAT_EQ(BaseClimbSpeed(c.score, s), c.speed) << c.score;
    // A step of 0 points would mean dividing by zero; the speed then stays at its start value.
    s.verticalSpeedAccelerationStepValue = 0;
    EXPECT_FLOAT_EQ(BaseClimbSpeed(1000, s), 5);
}

// The normal must point up, and its y must be larger than the size of its x. That is why (-0.7,
// 0.71) strikes and (0.71, 0.7) does not.
TEST(Strike, OnlyFromBelowAndMoreVerticalThanSideways) {
    struct Case { engine::Vector2 n; bool strikes; };
    for (Case c : {Case{{0, 1}, true}, Case{{0.3f, 0.9f}, true}, Case{{0.9f, 0.3f}, false}, Case{{0, -1}, false},
                   Case{{-0.7f, 0.71f}, true}, Case{{0.71f, 0.7f}, false}})
        EXPECT_EQ(IsStrikeNormal(c.n), c.strikes) << c.n.x << "," << c.n.y;
}

TEST(Strike, AZeroDelayPlaysTheAnimationAtNormalSpeed) {
    EXPECT_FLOAT_EQ(HitAnimationSpeed(0.1f, 0.0f), 1.0f);
    // The animation is fitted into the delay: 0.1 over 0.05 plays at double speed. A zero delay
    // has no such ratio, so it gives 1.
    EXPECT_FLOAT_EQ(HitAnimationSpeed(0.1f, 0.05f), 2.0f);
}

TEST(HsbColor, TheBlockScaleRunsFromRedToCyan) {
    engine::Color red = HSBColor(0, 1, 1).ToColor();
    EXPECT_FLOAT_EQ(red.r, 1);
    EXPECT_FLOAT_EQ(red.g, 0);
    // Hue runs from 0 to 1, so 0.5 is 180 degrees, cyan.
    engine::Color cyan = HSBColor(0.5f, 1, 1).ToColor();
    EXPECT_FLOAT_EQ(cyan.g, 1);
    EXPECT_FLOAT_EQ(cyan.b, 1);
    // Turned to HSB and back, a colour keeps its channels within rounding and its alpha unchanged.
    HSBColor back = HSBColor::FromColor(engine::Color(0.2f, 0.8f, 0.4f, 0.5f));
    engine::Color again = back.ToColor();
    EXPECT_NEAR(again.r, 0.2f, 1e-5f);
    EXPECT_NEAR(again.g, 0.8f, 1e-5f);
    EXPECT_NEAR(again.b, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(again.a, 0.5f);
    // The shorter arc: from 350 degrees to 10 degrees passes through 0.
    HSBColor mid = HSBColor::Lerp(HSBColor(350.0f / 360, 1, 1), HSBColor(10.0f / 360, 1, 1), 0.5f);
    // The middle may come out as 0 or as 360 degrees, which are the same hue; fmod folds 360 to 0.
    EXPECT_NEAR(std::fmod(mid.h * 360, 360.0f), 0.0f, 1e-3f);
    EXPECT_EQ(HSBColor(0.5f, 0.25f, 1).ToString(), "H:0.5 S:0.25 B:1");
}

TEST(SmoothDamp, ReachesItsTargetWithoutOvershoot) {
    float x = 0, v = 0;
    float maxSeen = 0;
    for (int i = 0; i < 120; ++i) {
        // v is updated by the call and must be kept between steps; resetting it would start each
        // step from rest.
        x = SmoothDamp(x, 5, v, 0.15f, 1.0f / 60);
        // The highest value is tracked along the way, because the end value would not show an
        // overshoot that had settled again. The 120 steps make 2 seconds, many times the smoothing
        // time of 0.15.
        maxSeen = std::max(maxSeen, x);
    }
    EXPECT_LE(maxSeen, 5.0f);
    EXPECT_NEAR(x, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace snake
