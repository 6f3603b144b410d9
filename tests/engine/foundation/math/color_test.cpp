/*
 * Checks conversion between float and byte colours, HSV in both directions, and interpolation. The
 * emphasis is on edges: rounding ties, values out of range, NaN, hues next to a full turn, and
 * greys, which have no hue.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(ColorConversion, Color32RoundsToNearest) {
    struct Case {
        float in;
        uint8_t out;
    };
    // The value is scaled by 255 and rounded: 0.998 gives 254.49 and so 254, 0.999 gives 254.745
    // and so 255, and the tie 127.5 goes up to 128. Values out of range clamp and NaN becomes 0.
    const Case cases[] = {{0.0f, 0},     {1.0f, 255}, {0.2f, 51},         {0.998f, 254},
                          {0.999f, 255}, {0.5f, 128}, {1.0f / 255.0f, 1}, {0.0019f, 0},
                          {0.0021f, 1},  {-0.3f, 0},  {7.0f, 255},        {std::nanf(""), 0}};
    for (const Case& c : cases) {
        Color32 c32 = Color(c.in, c.in, c.in, c.in);
        EXPECT_EQ(c32.r, c.out) << c.in;
        EXPECT_EQ(c32.a, c.out) << c.in;
    }
}

TEST(ColorConversion, Color32ToColorAndBack) {
    for (int i = 0; i < 256; ++i) {
        Color32 c(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7, 200);
        // Going through float must return the same byte for each of the 256 values.
        EXPECT_EQ(Color32(Color(c)), c) << i;
    }
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1.0f, 0.0f, 0.2f, 1.0f));
}

TEST(ColorHsv, KnownHues) {
    EXPECT_EQ(Color::HSVToRGB(0.0f, 1.0f, 1.0f), Color::red);
    // Hue 1 is a full turn and lands on the same red as hue 0.
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red);
    EXPECT_EQ(Color::HSVToRGB(0.5f, 1.0f, 1.0f), Color::cyan);
    EXPECT_EQ(Color::HSVToRGB(0.3f, 0.0f, 0.25f), Color(0.25f, 0.25f, 0.25f));
    Color green = Color::HSVToRGB(1.0f / 3.0f, 1.0f, 1.0f);
    EXPECT_NEAR(green.g, 1.0f, 1e-6f);
    EXPECT_NEAR(green.r, 0.0f, 1e-6f);
}

TEST(ColorHsv, RoundTripKeepsHueInZeroToOne) {
    const float hues[] = {0.0f, 0.05f, 0.166f, 0.34f, 0.5f, 0.71f, 0.9f, 0.9999f};
    for (float h : hues) {
        Color c = Color::HSVToRGB(h, 0.8f, 0.6f);
        // Starting at -1 makes an output that was never written fail the checks.
        float h2 = -1, s2 = -1, v2 = -1;
        Color::RGBToHSV(c, h2, s2, v2);
        EXPECT_GE(h2, 0.0f);
        EXPECT_LT(h2, 1.0f);
        EXPECT_NEAR(h2, h, 1e-4f) << h;
        EXPECT_NEAR(s2, 0.8f, 1e-5f);
        EXPECT_NEAR(v2, 0.6f, 1e-6f);
    }
    float h, s, v;
    // The hue is about -1e-7 / 6, or -1.7e-8. Adding 1 to wrap it rounds to exactly 1.0f, which
    // the range below 1 must still exclude.
    Color::RGBToHSV(Color(1.0f, 0.0f, 1e-7f), h, s, v);  // just below a full turn
    EXPECT_LT(h, 1.0f);
    Color::RGBToHSV(Color::gray, h, s, v);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(v, 0.5f);
    // With a maximum of 0 the saturation would be 0 / 0, so black needs its own answer.
    Color::RGBToHSV(Color::black, h, s, v);
    EXPECT_EQ(s, 0.0f);
}

TEST(ColorLerp, ClampedAndUnclamped) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    // A factor of 2 goes past the end colour: 0 + (0.5 - 0) * 2 = 1.
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color(0.5f, 0, 0, 0.5f), 2.0f), Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace engine
