/*
 * Pins text formatting with numbered items and zero patterns, number conversion in both
 * directions, and splitting and joining. Malformed items stay in the output and are logged, strict
 * parses give no value on bad input, and the tolerant ones give zero. Output and parsing must not
 * follow the global locale, which one test changes and then restores.
 */
#include "engine/data/text_format.h"

#include <limits>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace engine::text {
namespace {

TEST(TextFormat, CompositeItems) {
    EXPECT_EQ(Format("Obstacle{0}", 3), "Obstacle3");
    EXPECT_EQ(Format("LEVEL {0} COMPLETE", 12), "LEVEL 12 COMPLETE");
    EXPECT_EQ(Format("{0} {1:00}:{2:00}", "Best", 5, 7), "Best 05:07");
    EXPECT_EQ(Format("{1}{0}{1}", "a", std::string("b")), "bab");
    // Doubled braces are literal, so the text reads as a brace, the item {0}, and a brace.
    EXPECT_EQ(Format("{{{0}}}", 1), "{1}");
    EXPECT_EQ(Format("{0} and {1}", 0.5, 0.1f), "0.5 and 0.1");
    EXPECT_EQ(Format("{0:000}", 123456), "123456");
    // The sign does not count towards the two digits.
    EXPECT_EQ(Format("{0:00}", -5), "-05");
    EXPECT_EQ(Format("{0:00}", uint64_t{7}), "07");
}

TEST(TextFormat, ZeroPatternsRoundNumbers) {
    struct Case { double value; const char* itemFormat; const char* text; };
    // 2.25 is exact in binary and so a true tie: it goes away from zero to 2.3, not to the even
    // 2.2. -0.4 rounds to zero and loses its sign, 9.996 carries into an extra digit, and 1e20 is
    // beyond any 64-bit integer.
    for (const Case& c : {Case{5.7, "00", "06"}, Case{2.25, "0.0", "2.3"}, Case{-2.25, "0.0", "-2.3"},
                          Case{9.996, "0.00", "10.00"}, Case{0.4, "00", "00"}, Case{-0.4, "0", "0"},
                          Case{3.0, "0.000", "3.000"}, Case{1e20, "0", "100000000000000000000"}}) {
        EXPECT_EQ(FormatArg(c.value).Text(c.itemFormat), c.text) << c.value << " " << c.itemFormat;
    }
    EXPECT_EQ(FormatArg(59.5f).Text("00"), "60");
    EXPECT_EQ(FormatArg(4).Text("0.00"), "4.00");
}

TEST(TextFormat, MalformedItemsAreLoggedAndKept) {
    std::vector<std::string> errors;
    // The sink writes into the local vector, so it must be removed before that vector goes away.
    // The final count of 5 means one record per call.
    const auto sink = Log::AddCaptureSink([&](const LogRecord& r) { errors.push_back(r.message); });
    EXPECT_EQ(Format("a {1} b", 1), "a {1} b");
    EXPECT_EQ(Format("a {x} b {0}", 1), "a {x} b 1");
    EXPECT_EQ(Format("open {0", 1), "open {0");
    EXPECT_EQ(Format("{-1}", 1), "{-1}");
    EXPECT_EQ(Format("{0:#.#}", 2), "2");  // unsupported pattern falls back to plain text
    Log::RemoveCaptureSink(sink);
    EXPECT_EQ(errors.size(), 5u);
}

TEST(TextNumbers, ToTextIsShortestAndLocaleFree) {
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale is global to the process; leaving it in place would affect later tests.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    EXPECT_EQ(ToText(1.0), "1");
    EXPECT_EQ(ToText(0.5f), "0.5");
    EXPECT_EQ(ToText(int64_t{-9000000000}), "-9000000000");
    EXPECT_EQ(ToText(int32_t{42}), "42");
    EXPECT_EQ(Format("{0}", 1.25), "1.25");
    EXPECT_EQ(ParseDouble("0.5"), 0.5);
    std::locale::global(previous);
}

TEST(TextNumbers, StrictParses) {
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_EQ(ParseInt(" -7 "), -7);
    EXPECT_EQ(ParseInt("+3"), 3);
    EXPECT_EQ(ParseInt("2147483647"), std::numeric_limits<int32_t>::max());
    // 2147483648 is one past the maximum and must be refused, not wrapped. Spaces are accepted
    // around a number but not inside it.
    for (const char* bad : {"", " ", "2147483648", "1.0", "1.0.3", "12a", "++1", "+-1", "0x10", "1 2"}) {
        EXPECT_FALSE(ParseInt(bad).has_value()) << bad;
    }
    EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(ParseFloat("1e3"), 1000.0f);
    EXPECT_EQ(ParseDouble("-2.5"), -2.5);
    for (const char* bad : {"", "0,5", "1.0.3", "1e", "--1"}) EXPECT_FALSE(ParseDouble(bad).has_value()) << bad;
}

TEST(TextNumbers, TolerantParsesGiveZero) {
    // The whole text has to be a number: the leading 1 is not salvaged.
    EXPECT_EQ(IntOrZero("1.0.3"), 0);
    EXPECT_EQ(IntOrZero("17"), 17);
    EXPECT_EQ(IntOrZero("abc"), 0);
    EXPECT_EQ(DoubleOrZero("1.0.3"), 0.0);
    EXPECT_EQ(DoubleOrZero("1.5"), 1.5);
}

TEST(TextSplitJoin, KeepsEmptyPiecesAndRoundTrips) {
    using Parts = std::vector<std::string>;
    // Three separators give four pieces, so a trailing separator yields a final empty one.
    EXPECT_EQ(Split("a,,b,", ','), (Parts{"a", "", "b", ""}));
    // Even empty text gives one piece. An empty list also joins to empty text, so that list does
    // not survive a round trip.
    EXPECT_EQ(Split("", ','), (Parts{""}));
    EXPECT_EQ(Split("abc", ','), (Parts{"abc"}));
    EXPECT_EQ(Join({"a", "", "b"}, ", "), "a, , b");
    EXPECT_EQ(Join({}, ","), "");
    EXPECT_EQ(Join(Split("x|y||z", '|'), "|"), "x|y||z");
}

}  // namespace
}  // namespace engine::text
