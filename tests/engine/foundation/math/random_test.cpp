/*
 * Exercises the static random generator in two ways: with fixed seeds, for repeatable sequences
 * and distributions, and with injected 32-bit words, to force exact results at the ends of a
 * range. The generator state and the word source are shared by the whole process, so the fixture
 * resets them around each test. Integer ranges leave out their upper bound while float ranges
 * include it.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// The aliases below reuse this fixture under separate suite names, so groups of tests can be
// filtered on their own.
class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The source goes back to the built-in generator before seeding, so the seed applies to
        // the words the tests then draw.
        Random::ResetSource();
        Random::InitState(1234);
    }
    void TearDown() override { Random::ResetSource(); }

    // Injects the given words, repeating the list when it runs out.
    static void Inject(std::vector<uint32_t> words) {
        // The closure owns the list and its position, and mutable lets the position advance
        // between calls. The list must not be empty, because the index is taken modulo its size.
        Random::SetSource([words = std::move(words), i = size_t{0}]() mutable {
            return words[i++ % words.size()];
        });
    }
};

using RandomIntRange = RandomTest;
using RandomFloat = RandomTest;
using RandomSequence = RandomTest;
using RandomShapes = RandomTest;

TEST_F(RandomIntRange, EmptyRangeReturnsMinimum) {
    EXPECT_EQ(Random::Range(3, 3), 3);
    // An upper bound at or below the lower one is treated as empty rather than swapped.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(-7, -8), -7);
}

TEST_F(RandomIntRange, UpperBoundIsExcluded) {
    Random::InitState(99);
    int counts[2] = {0, 0};
    for (int i = 0; i < 100000; ++i) {
        int r = Random::Range(0, 2);
        ASSERT_TRUE(r == 0 || r == 1) << r;
        ++counts[r];
    }
    // About 50000 are expected with a standard deviation near 158, so this bound catches bias and
    // not chance. The fixed seed makes the result repeatable anyway.
    EXPECT_GT(counts[0], 45000);
    EXPECT_GT(counts[1], 45000);
}

TEST_F(RandomIntRange, ExtremeWordsMapToTheEnds) {
    Inject({0u});
    EXPECT_EQ(Random::Range(-3, 4), -3);
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MIN);
    Inject({UINT32_MAX});
    // A word maps to min + word * span / 2^32, rounded down: for span 7 the largest word gives 6,
    // and -3 + 6 = 3.
    EXPECT_EQ(Random::Range(-3, 4), 3);
    EXPECT_EQ(Random::Range(0, 2), 1);
    // The span here is 2^32 - 1, too large for int, so the mapping needs unsigned and 64-bit
    // arithmetic.
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MAX - 1);
    // The middle word lands in the middle bucket.
    Inject({0x80000000u});
    EXPECT_EQ(Random::Range(0, 10), 5);
}

TEST_F(RandomFloat, BothEndsAreReachable) {
    Inject({UINT32_MAX});
    EXPECT_EQ(Random::Value(), 1.0f);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), 1.0f);
    // The end must come back exactly, although min + (max - min) can round to a neighboring float.
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f);
    // Unlike the integer version, reversed float bounds are accepted, and the largest word still
    // gives the second argument.
    EXPECT_EQ(Random::Range(5.0f, -2.0f), -2.0f);
    Inject({0u});
    EXPECT_EQ(Random::Value(), 0.0f);
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.1f);
    // The difference of these bounds overflows float to infinity, and infinity times 0 would be
    // NaN.
    EXPECT_EQ(Random::Range(-3.4e38f, 3.4e38f), -3.4e38f);
}

TEST_F(RandomFloat, SeededValuesStayInsideRange) {
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(-2.5f, 7.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 7.0f);
    }
}

TEST_F(RandomSequence, SameSeedSameSequence) {
    // Mixes integer, float and shape draws, since they share one generator and a change in how
    // many words one uses shifts the rest.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Value());
            out.push_back(Random::InsideUnitSphere().x);
        }
        return out;
    };
    Random::InitState(-42);
    std::vector<float> first = draw();
    Random::InitState(-42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomSequence, GeneratorIsTheStandardMersenneTwister) {
    // The standard fixes mt19937's 10000th word for seed 5489; with our own
    // mapping on top, a seed gives the same game on every platform.
    Random::InitState(5489);
    // Skips 9999 words so the next is the 10000th, which relies on NextUInt taking exactly one
    // word per call.
    for (int i = 0; i < 9999; ++i) Random::NextUInt();
    EXPECT_EQ(Random::NextUInt(), 4123659995u);
    Random::InitState(42);
    EXPECT_EQ(Random::NextUInt(), 1608637542u);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 100), 37);  // 1608637542 * 100 / 2^32
}

TEST_F(RandomSequence, ResetSourceResumesBuiltInGenerator) {
    Random::InitState(7);
    uint32_t first = Random::NextUInt();
    uint32_t second = Random::NextUInt();
    Random::InitState(7);
    EXPECT_EQ(Random::NextUInt(), first);
    Inject({5u});
    EXPECT_EQ(Random::NextUInt(), 5u);
    Random::ResetSource();
    // Injected words leave the built-in generator untouched, so it continues with its second word
    // rather than starting over.
    EXPECT_EQ(Random::NextUInt(), second);
}

TEST_F(RandomShapes, PointsLieWhereTheirNamesSay) {
    for (int i = 0; i < 5000; ++i) {
        // The small slack covers rounding in the length, not points truly outside.
        ASSERT_NEAR(Random::OnUnitSphere().magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(Random::InsideUnitSphere().magnitude(), 1.0f + 1e-5f);
        ASSERT_LE(Random::InsideUnitCircle().magnitude(), 1.0f + 1e-5f);
    }
}

TEST_F(RandomShapes, InsideShapesFillTheVolume) {
    // Uniform in the ball: an eighth of the points lie within radius 1/2.
    int inner = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i)
        if (Random::InsideUnitSphere().magnitude() < 0.5f) ++inner;
    // Volume grows with the cube of the radius, (1/2)^3 = 1/8. Drawing the radius uniformly would
    // put half the points inside and fail.
    EXPECT_NEAR(static_cast<float>(inner) / n, 0.125f, 0.02f);
    // Uniform in the disc: a quarter within radius 1/2.
    inner = 0;
    for (int i = 0; i < n; ++i)
        if (Random::InsideUnitCircle().magnitude() < 0.5f) ++inner;
    EXPECT_NEAR(static_cast<float>(inner) / n, 0.25f, 0.02f);
}

TEST_F(RandomShapes, ColorHsvDrawsHueSaturationValueAlphaInOrder) {
    // Hue 0 (red), saturation full, value full, alpha between its bounds.
    Inject({0u, UINT32_MAX, UINT32_MAX, 0x80000000u});
    Color c = Random::ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.2f, 0.6f);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 0.0f);
    // The middle word picks the midpoint of 0.2 and 0.6.
    EXPECT_NEAR(c.a, 0.4f, 1e-6f);
    Inject({0x80000000u, 0u, 0x80000000u});
    Color grey = Random::ColorHSV();
    // Saturation 0 makes hue irrelevant, so the channels equal the value, 0.5. Default alpha stays
    // at 1 whatever word is drawn for it.
    EXPECT_NEAR(grey.r, 0.5f, 1e-6f);
    EXPECT_EQ(grey.r, grey.b);
    EXPECT_EQ(grey.a, 1.0f);
}

}  // namespace
}  // namespace engine
