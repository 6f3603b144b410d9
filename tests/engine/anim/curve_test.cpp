/*
 * Checks how animation curves are evaluated and how they are read from JSON. A table of keys,
 * times and expected values drives one parameterized test of the interpolation, covering duplicate
 * times, infinite tangents and clamping. Separate tests then look at key order, empty curves and
 * non-finite times. The JSON test evaluates each curve it reads, so it relies on the same
 * interpolation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/animation_curve.h"
#include "engine/anim/curve_json.h"

using namespace engine;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct CurveCase {
    const char* what;
    // Keyframe values are in the order time, value, in tangent, out tangent.
    std::vector<Keyframe> keys;
    float time;
    float expected;
};

class CurveEvaluation : public ::testing::TestWithParam<CurveCase> {};

// Between two keys s is the fraction of the span and tangents are scaled by its length dt. With
// tangents 3 and -1 over 2 s, s = 0.5 gives 0.125 * 2 * 3 + 0.5 * 2 + (-0.125) * 2 * (-1) = 2. An
// infinite tangent on either side of a segment holds the first value until the next key is
// reached.
TEST_P(CurveEvaluation, MatchesHandComputedHermite) {
    const CurveCase& c = GetParam();
    AnimationCurve curve(c.keys);
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

// Values worked out by hand from v = h00 v0 + h10 dt out0 + h01 v1 + h11 dt in1.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurveEvaluation,
    ::testing::Values(
        CurveCase{"out tangent 2, s = 0.5", {{0, 0, 0, 2}, {1, 1, 0, 0}}, 0.5f, 0.75f},
        CurveCase{"tangents 3 and -1 over a 2 s span", {{0, 0, 0, 3}, {2, 2, -1, 0}}, 1.0f, 2.0f},
        CurveCase{"zero tangents ease: s = 0.25", {{0, 0, 0, 0}, {1, 4, 0, 0}}, 0.25f, 0.625f},
        CurveCase{"duplicate time: the later key applies at it",
                  {{0, 5, 0, 0}, {0, 0, 0, 0}, {2, 4, 0, 0}},
                  0.0f,
                  0.0f},
        CurveCase{"duplicate time: the segment starts from the later key",
                  {{0, 5, 0, 0}, {0, 0, 0, 0}, {2, 4, 0, 0}},
                  1.0f,
                  2.0f},
        CurveCase{"duplicate inside: later key",
                  {{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 9, 0, 0}, {2, 9, 0, 0}},
                  1.0f,
                  9.0f},
        CurveCase{"infinite out tangent holds", {{0, 1, 0, kInf}, {1, 3, 0, 0}}, 0.99f, 1.0f},
        CurveCase{"infinite in tangent holds", {{0, 1, 0, 0}, {1, 3, -kInf, 0}}, 0.5f, 1.0f},
        CurveCase{
            "step reaches the next key at its time", {{0, 1, 0, kInf}, {1, 3, 0, 0}}, 1.0f, 3.0f},
        CurveCase{"clamps before the first key", {{1, 2, 0, 0}, {2, 6, 0, 0}}, -5.0f, 2.0f},
        CurveCase{"clamps after the last key", {{1, 2, 0, 0}, {2, 6, 0, 0}}, 50.0f, 6.0f},
        CurveCase{"a single key is constant", {{3, 7, 0, 0}}, 0.0f, 7.0f}));

TEST(AnimationCurve, PairsGetZeroTangentsAndKeysStaySortedWithTiesInOrder) {
    // Given out of order on purpose: sorting must give 0, 0.5, 0.5 and keep the value 1 ahead of
    // the value 2.
    AnimationCurve curve{{0.5f, 1.0f}, {0.0f, 0.0f}, {0.5f, 2.0f}};
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[1].value, 1.0f);
    EXPECT_EQ(curve.keys()[2].value, 2.0f);
    for (const Keyframe& k : curve.keys()) EXPECT_EQ(k.inTangent + k.outTangent, 0.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 2.0f);
    // A key added at an existing time goes after it, and so wins there.
    EXPECT_EQ(curve.AddKey(0.5f, 3.0f), 3);
    EXPECT_EQ(curve.Evaluate(0.5f), 3.0f);
}

TEST(AnimationCurve, EmptyAndNonFiniteTimesAreSafe) {
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    AnimationCurve curve{{0, 1}, {1, 2}};
    // Every comparison with NaN is false, so the search for a segment cannot be trusted to end
    // properly; the first key's value is the defined answer.
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 1.0f);
    EXPECT_EQ(curve.Evaluate(kInf), 2.0f);
    EXPECT_EQ(curve.Evaluate(-kInf), 1.0f);
}

TEST(CurveJson, ReadsEveryFormAndRefusesDamage) {
    AnimationCurve curve;
    std::string error;
    ASSERT_TRUE(ReadCurve(nlohmann::json::parse(R"([[0, 0], [1, 4]])"), curve, error));
    // A pair has zero tangents and so eases: at s = 0.25 the weight is 0.15625, times 4 is 0.625.
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.625f, 1e-5f);
    // The object form may mix named and array keys. JSON has no literal for infinity, so it is
    // written as a string.
    ASSERT_TRUE(ReadCurve(
        nlohmann::json::parse(
            R"({"keys": [{"time": 0, "value": 1, "outTangent": "Infinity"}, [1, 3, 0, 0]]})"),
        curve, error));
    // The infinite tangent makes a step, so the value is still 1 halfway to 3.
    EXPECT_EQ(curve.Evaluate(0.5f), 1.0f);

    // A failed read must leave the target curve as it was, so the same curve is reused for every
    // bad input.
    AnimationCurve kept{{0, 9}};
    for (const char* bad :
         {R"("text")", R"([[0]])", R"([[0, "x"]])", R"({"time": 1})", R"([{"value": 2}])"}) {
        EXPECT_FALSE(ReadCurve(nlohmann::json::parse(bad), kept, error)) << bad;
        EXPECT_EQ(kept.Evaluate(0), 9.0f) << bad;
    }
}

}  // namespace
