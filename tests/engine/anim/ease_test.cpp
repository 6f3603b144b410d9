/*
 * Checks the easing functions by their end points and midpoint, and the ease a tween uses when
 * none is given. One parameterized test goes through a table of eases. The fixture test runs a
 * real move tween on an object and infers its ease from the position halfway through.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    // An Out ease mirrors its In ease, so the two values add up to 1: 0.25 and 0.75 for Quad. Back
    // and Elastic leave the range 0 to 1 on purpose, so the result must not be clamped.
    float half;  // the value at t = 0.5
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

// Time is clamped to 0..1 before easing. The ends are compared exactly, because a tween has to
// finish on its target without a rounding remainder.
TEST_P(EaseTable, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f) << c.name;
    EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f) << c.name;
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f) << c.name;
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f) << c.name;
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-4f) << c.name;
}

// The final lambda uses the ease name as the test name, so names must be unique and contain only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseTable,
    ::testing::Values(
        EaseCase{Ease::Linear, "Linear", 0.5f}, EaseCase{Ease::InSine, "InSine", 0.292893f},
        EaseCase{Ease::OutSine, "OutSine", 0.707107f}, EaseCase{Ease::InOutSine, "InOutSine", 0.5f},
        EaseCase{Ease::InQuad, "InQuad", 0.25f}, EaseCase{Ease::OutQuad, "OutQuad", 0.75f},
        EaseCase{Ease::InOutQuad, "InOutQuad", 0.5f}, EaseCase{Ease::InCubic, "InCubic", 0.125f},
        EaseCase{Ease::OutCubic, "OutCubic", 0.875f},
        EaseCase{Ease::InOutCubic, "InOutCubic", 0.5f}, EaseCase{Ease::InCirc, "InCirc", 0.133975f},
        EaseCase{Ease::OutCirc, "OutCirc", 0.866025f}, EaseCase{Ease::InOutCirc, "InOutCirc", 0.5f},
        EaseCase{Ease::InBack, "InBack", -0.0876975f},
        EaseCase{Ease::OutBack, "OutBack", 1.0876975f},
        EaseCase{Ease::InOutBack, "InOutBack", 0.5f},
        EaseCase{Ease::InElastic, "InElastic", -0.015625f},
        EaseCase{Ease::OutElastic, "OutElastic", 1.015625f},
        EaseCase{Ease::InOutElastic, "InOutElastic", 0.5f},
        EaseCase{Ease::InBounce, "InBounce", 0.234375f},
        EaseCase{Ease::OutBounce, "OutBounce", 0.765625f},
        EaseCase{Ease::InOutBounce, "InOutBounce", 0.5f},
        EaseCase{Ease::Spring, "Spring", 1.051016f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

class DefaultEase : public animtest::AnimFixture {};

TEST_F(DefaultEase, ATweenWithoutAnEaseIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    Transform* t = w.CreateObject("T")->transform();
    DOLocalMoveX(t, 4, 1);
    h.Step(30);
    // Half of the one-second tween gives 0.75 with OutQuad, so 4 * 0.75 = 3; a linear tween would
    // be at 2.
    EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-3f);
}

}  // namespace
