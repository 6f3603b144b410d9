/*
 * Pins the scalar helpers at the inputs where plain C++ arithmetic surprises: ties in rounding,
 * negative dividends, equal interpolation ends, NaN and values too large for int. Most checks
 * compare exactly, because the chosen inputs give results that float can represent. The wrapping
 * functions get a few units of rounding slack instead.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// One input with its expected result under both tie rules. The two columns differ just for ties
// whose nearest even number lies toward zero, such as 2.5 giving 2 or 3.
struct RoundCase {
    float input;
    int halfToEven;
    int halfAway;
};

TEST(MathRounding, HalvesGoToEvenOrAwayFromZero) {
    // 8388607.5 is the largest float that still has a fraction, since from 2^23 upward the spacing
    // is 1. Its even neighbor is also the one away from zero, so both rules agree.
    const RoundCase cases[] = {
        {0.5f, 0, 1},    {1.5f, 2, 2},
        {2.5f, 2, 3},    {3.5f, 4, 4},
        {-0.5f, 0, -1},  {-1.5f, -2, -2},
        {-2.5f, -2, -3}, {2.4999f, 2, 2},
        {2.5001f, 3, 3}, {-2.6f, -3, -3},
        {0.0f, 0, 0},    {-0.0f, 0, 0},
        {7.0f, 7, 7},    {8388607.5f, 8388608, 8388608},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.input), c.halfToEven) << c.input;
        EXPECT_EQ(Mathf::RoundHalfAwayFromZeroToInt(c.input), c.halfAway) << c.input;
        EXPECT_EQ(Mathf::Round(c.input), static_cast<float>(c.halfToEven)) << c.input;
    }
}

TEST(MathRounding, FloorAndCeilGoTowardTheirSide) {
    // A plain cast truncates toward zero and would give 0 here.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.999f), 1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.001f), 2);
}

TEST(MathRounding, OutOfRangeAndNaNStayDefined) {
    const float inf = std::numeric_limits<float>::infinity();
    // Casting NaN or an out-of-range float to int is undefined in C++, so the helpers must handle
    // these before converting: NaN gives 0 and the rest clamp to the nearest int limit.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::FloorToInt(inf), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(-inf), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-2147483648.0f), INT_MIN);
}

TEST(MathSign, ZeroCountsAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it takes the positive branch despite its sign bit.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
    EXPECT_EQ(Mathf::Sign(5.0f), 1.0f);
}

TEST(MathPositiveMod, StaysInRangeForNegativeDividends) {
    struct Case {
        int a, n, expected;
    };
    // The result lies in [0, |n|): -7 % -5 is -2 in C++, and adding 5 gives 3. INT_MIN needs care
    // because its magnitude does not fit in int and INT_MIN % -1 overflows. A zero divisor gives 0
    // instead of trapping.
    const Case cases[] = {{7, 5, 2},
                          {-1, 5, 4},
                          {-5, 5, 0},
                          {-6, 5, 4},
                          {0, 3, 0},
                          {-7, -5, 3},
                          {INT_MIN, 7, 5},
                          {INT_MIN, -1, 0},
                          {INT_MIN, INT_MIN, 0},
                          {INT_MAX, INT_MIN, INT_MAX},
                          {4, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::PositiveMod(c.a, c.n), c.expected) << c.a << " mod " << c.n;
}

TEST(MathInterpolation, LerpClampsAndUnclampedDoesNot) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends would divide 0 by 0, so the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(MathInterpolation, MoveTowardsStopsAtTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    // The remaining 0.1 is less than the step, so the result is the target itself and not 1.15.
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
}

TEST(MathWrapping, RepeatAndPingPongHandleNegativeTime) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 3.0f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    // PingPong has a period of twice the length: -1 wraps to 5 within 6, and the way back from 3
    // puts it at 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(6.0f, 3.0f), 0.0f);
}

TEST(MathIeee, DivisionByZeroGivesInfinity) {
    // volatile keeps the compiler from folding the division, so it is done at run time. Build
    // flags that assume finite math would break these checks.
    volatile float zero = 0.0f;
    EXPECT_EQ(1.0f / zero, Mathf::Infinity);
    EXPECT_EQ(-1.0f / zero, Mathf::NegativeInfinity);
}

TEST(MathApproximately, ScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The gap of 0.5 is far wider than the rejected 0.001 above, but relative to a million it is
    // tiny.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

}  // namespace
}  // namespace engine
