/*
 * Checks text from markup to quads. Measuring and layout are compared with loose limits rather
 * than exact sizes, so they do not depend on the font's exact metrics. Rich text parsing is
 * checked character by character, since every codepoint carries its own colour.
 */
#include <gtest/gtest.h>

#include "engine/render/rich_text.h"
#include "engine/render/text_layout.h"

namespace engine {
namespace {

TEST(TextLayout, MeasureGrowsWithTextAndWraps) {
    TextStyle style;
    style.fontSize = 16;
    Vector2 one = MeasureText("Hello", style);
    Vector2 two = MeasureText("Hello Hello", style);
    EXPECT_GT(one.x, 20);
    EXPECT_GT(two.x, one.x * 1.8f);
    EXPECT_EQ(one.y, two.y);
    // Wide enough for one word but not for two, so the line has to break at the space.
    Vector2 wrapped = MeasureText("Hello Hello", style, one.x + 4);
    EXPECT_LE(wrapped.x, one.x + 4);
    EXPECT_GT(wrapped.y, one.y * 1.5f) << "two lines";
    style.wrap = false;
    EXPECT_EQ(MeasureText("Hello Hello", style, one.x + 4).y, one.y);
    EXPECT_GT(MeasureText("a\nb", style).y, one.y * 1.5f);
    EXPECT_EQ(MeasureText("", style), Vector2());
}

TEST(TextLayout, QuadsSitInsideTheRectAsAligned) {
    TextStyle style;
    style.fontSize = 20;
    style.alignment = TextAnchor::LowerRight;
    DrawItem item;
    AppendText(item, "Ab", style, Rect(10, 10, 200, 100), Matrix4x4::identity);
    // Two glyphs with four corners each.
    ASSERT_EQ(item.vertices.size(), 8u);
    ASSERT_NE(item.texture, nullptr);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f;
    for (auto& v : item.vertices) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x),
        minY = std::min(minY, v.position.y);
        EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
    }
    EXPECT_LE(maxX, 210.5f);
    // The rect reaches from x = 10 to 210, so starting beyond 150 shows that the text was pushed
    // to the right.
    EXPECT_GT(minX, 150);
    EXPECT_GE(minY, 5) << "descenders may dip a little below the box, not far";
}

TEST(RichText, ColourTagsNestAndUnknownTagsStay) {
    auto chars =
        ParseRichText("a<color=#FF000080>b<color=blue>c</color>d</color>e<b>", Color::white, true);
    std::u32string text;
    for (auto& c : chars) text += c.codepoint;
    EXPECT_EQ(text, U"abcde<b>");
    EXPECT_EQ(chars[0].color, Color::white);
    EXPECT_NEAR(chars[1].color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(chars[2].color, Color::blue);
    // Closing the inner tag brings back the outer red, not the base white.
    EXPECT_EQ(chars[3].color.r, 1.0f);
    EXPECT_EQ(chars[4].color, Color::white);
    auto plain = ParseRichText("<color=red>x", Color::white, false);
    // The tag's 11 characters and the x.
    EXPECT_EQ(plain.size(), 12u) << "tags are text when rich text is off";
}

TEST(RichText, BrokenUtf8BecomesReplacementCharacters) {
    auto chars = ParseRichText(std::string("\xC3\xA9-\xE2\x82-\xFF"), Color::white, true);
    std::u32string text;
    for (auto& c : chars) text += c.codepoint;
    // C3 A9 is a whole character. E2 82 lacks its third byte and gives one replacement for each
    // byte, and FF can never start a character.
    EXPECT_EQ(text, U"\u00E9-\uFFFD\uFFFD-\uFFFD");
}

}  // namespace
}  // namespace engine
