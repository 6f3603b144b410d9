// Colours written as "#RRGGBB" / "#RRGGBBAA" read to the bytes they spell,
// in either case of digit; anything else is refused and leaves the colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/field_traits_math.h"

using namespace engine;

namespace {

// What the text spells, byte by byte through the C library.
Color Spelled(const std::string& s) {
    auto byte = [&](size_t at) { return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    return Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
}

TEST(ColourText, HexTextReadsAsItsBytes) {
    for (const char* text : {"#000000", "#FFFFFF", "#ffffff", "#0a1B2c", "#9f8E7d", "#12345678", "#DEADBEEF",
                             "#00000000", "#AbCdEf01"}) {
        SCOPED_TRACE(text);
        Color c(0.5f, 0.5f, 0.5f, 0.5f);
        ASSERT_TRUE(ReadColor(nlohmann::json(text), c));
        const Color want = Spelled(text);
        EXPECT_EQ(c.r, want.r);
        EXPECT_EQ(c.g, want.g);
        EXPECT_EQ(c.b, want.b);
        EXPECT_EQ(c.a, want.a);
    }
    Color c;
    ASSERT_TRUE(ReadColor(nlohmann::json("#FF8000"), c));
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 128.0f / 255.0f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.a, 1.0f);
}

TEST(ColourText, MalformedTextIsRefusedAndLeavesTheColour) {
    for (const char* text : {"", "#", "#12345", "#1234567", "#123456789", "123456", "#12345g", "#GG0000",
                             " #123456", "#12 456", "#-12345", "#+12345", "#0x1234"}) {
        SCOPED_TRACE(text);
        Color c(0.25f, 0.5f, 0.75f, 1.0f);
        EXPECT_FALSE(ReadColor(nlohmann::json(text), c));
        EXPECT_EQ(c.r, 0.25f);
        EXPECT_EQ(c.g, 0.5f);
        EXPECT_EQ(c.b, 0.75f);
        EXPECT_EQ(c.a, 1.0f);
    }
}

}  // namespace
