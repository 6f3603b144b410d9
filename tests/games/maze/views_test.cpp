// The views' arithmetic: camera framing, gem pitches, the worm's stretch and
// the squash spring.
#include <gtest/gtest.h>

#include "games/maze/ball_views.h"
#include "games/maze/effects.h"
#include "games/maze/screens.h"

namespace maze {
namespace {

// The first row is 20 x 3.5 = 70 and the second 30 x 3.5 = 105. A 5 by 5 field would give 17.5, so
// the base distance of 35 holds as the minimum.
TEST(CameraFraming, TheDistanceFitsTheWiderOrTheTallerSide) {
    struct Case {
        int x, y;
        float ratio, distance;
    } cases[] = {{20, 15, 1, 70}, {30, 10, 1, 105}, {5, 5, 1, 35}, {7, 7, 0.819f, 35}};
    for (const Case& c : cases)
        EXPECT_NEAR(CinemachineCameraController::FramingDistance(35, 3.5f, 3, c.ratio, c.x, c.y), c.distance, 1e-3f)
            << c.x << "x" << c.y;
}

// Two gems raise the pitch by 0.1.
TEST(Gems, EachGemOfALevelSoundsHigher) {
    Gem gem;
    EXPECT_FLOAT_EQ(gem.PitchFor(0), 1.0f);
    EXPECT_FLOAT_EQ(gem.PitchFor(2), 1.1f);
}

// The weight falls as the way gets longer, down to 0.
TEST(Worm, StretchesByTheTilesToTravelAndTurnsToTheMove) {
    EXPECT_EQ(WormPlayerView::StretchFor(1), 75);
    EXPECT_EQ(WormPlayerView::StretchFor(2), 30);
    EXPECT_EQ(WormPlayerView::StretchFor(5), 0);
    EXPECT_EQ(WormPlayerView::YawFor(toolkit::EDirection::Up), 180);
    EXPECT_EQ(WormPlayerView::YawFor(toolkit::EDirection::Right), 270);
    EXPECT_EQ(WormPlayerView::YawFor(toolkit::EDirection::None), 0);
}

TEST(SquashSpring, StillOnTheFirstFrameAndSettlingAfterAMove) {
    SquashSpring s;
    s.VelocityStretch = 0.01f;
    EXPECT_EQ(s.Step({0, 0, 0}, 0.016f).magnitude(), 0);
    // One unit in 0.1 seconds is a speed of 10. The first call had no earlier position to measure
    // from, hence its zero.
    engine::Vector3 v = s.Step({1, 0, 0}, 0.1f);
    EXPECT_FLOAT_EQ(v.x, 10);
    EXPECT_LT(s._squash, 0);
    // The position stays put for 400 x 0.016 = 6.4 seconds, long enough for the spring to die
    // down.
    for (int i = 0; i < 400; ++i) s.Step({1, 0, 0}, 0.016f);
    EXPECT_NEAR(s._squash, 0, 1e-3f);
}

TEST(Victory, TheTextNamesTheLevelJustWon) {
    EXPECT_EQ(FormatLevelText("Level {0} completed!", 4), "Level 4 completed!");
    EXPECT_EQ(FormatLevelText("Done", 4), "Done");
}

}  // namespace
}  // namespace maze
