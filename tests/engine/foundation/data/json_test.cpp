/*
 * Pins the exact text of the compact, spaced and indented JSON writers, the shortest float form,
 * and what the parser keeps and refuses. One sample document feeds the layout tests, and parsing
 * written text back ties the writers to the parser. The locale tests run one shared checker under
 * a decimal-comma locale, which is process-wide and so has to be undone after each of them.
 */
#include "engine/data/json.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <string>

#include <gtest/gtest.h>

namespace engine::json {
namespace {

// The keys are not in alphabetical order, so sorting them anywhere would break the expected texts.
// The empty array and object are there because the layouts treat them differently.
Value Sample() {
    Value v = Value::object();
    v["zeta"] = 1;
    v["alpha"] = Value::array({1, 2.5, "x"});
    v["nested"] = Value::object();
    v["nested"]["ok"] = true;
    v["nested"]["none"] = nullptr;
    v["empty"] = Value::array();
    v["blank"] = Value::object();
    return v;
}

TEST(JsonWrite, CompactGolden) {
    EXPECT_EQ(WriteCompact(Sample()),
              R"({"zeta":1,"alpha":[1,2.5,"x"],"nested":{"ok":true,"none":null},"empty":[],"blank":{}})");
}

TEST(JsonWrite, SpacedGolden) {
    // The spaced form pads the inside of brackets but not of braces, so an empty array becomes two
    // spaces in brackets while an empty object stays closed up.
    EXPECT_EQ(WriteSpaced(Sample()),
              R"({"zeta":1, "alpha":[ 1, 2.5, "x" ], "nested":{"ok":true, "none":null}, "empty":[  ], "blank":{}})");
    // A board snapshot shape: arrays of arrays of decimal strings.
    Value board = Value::object();
    board["sizeX"] = "2";
    board["pointsState"] = Value::array({Value::array({"-1", "0"}), Value::array({"1", "-1"})});
    EXPECT_EQ(WriteSpaced(board), R"({"sizeX":"2", "pointsState":[ [ "-1", "0" ], [ "1", "-1" ] ]})");
}

TEST(JsonWrite, IndentedGolden) {
    const std::string two =
        "{\n"
        "  \"zeta\": 1,\n"
        "  \"alpha\": [\n"
        "    1,\n"
        "    2.5,\n"
        "    \"x\"\n"
        "  ],\n"
        "  \"nested\": {\n"
        "    \"ok\": true,\n"
        "    \"none\": null\n"
        "  },\n"
        "  \"empty\": [],\n"
        "  \"blank\": {}\n"
        "}";
    EXPECT_EQ(WriteIndented(Sample(), 2), two);
    // The indent is multiplied by the depth: with a step of 3 the member sits two levels down and
    // gets six spaces. A lone scalar gets no line break.
    EXPECT_EQ(WriteIndented(Value::array({Value::object({{"a", 1}})}), 3), "[\n   {\n      \"a\": 1\n   }\n]");
    EXPECT_EQ(WriteIndented(Value(7), 3), "7");
}

TEST(JsonWrite, StringEscapes) {
    const Value v = std::string("q\"b\\s/\b\f\n\r\t\x01\x1f") + "\xC3\xA9\xE2\x82\xAC";
    EXPECT_EQ(WriteCompact(v), "\"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\u0001\\u001f\xC3\xA9\xE2\x82\xAC\"");
    // Keys are escaped the same way.
    EXPECT_EQ(WriteCompact(Value::object({{"a\"b", 1}})), R"({"a\"b":1})");
}

TEST(JsonWrite, InvalidUtf8BecomesReplacementCharacterAndStillParses) {
    // The literal is split because a hex escape runs on through hex digits: "\xFFb" would be read
    // as one escape. The invalid bytes number one, two and three, and each gives its own
    // replacement character.
    const Value v = std::string("a\xFF" "b\xC0\xAF" "c\xED\xA0\x80");
    const std::string text = WriteCompact(v);
    const auto back = Parse(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->get<std::string>(),
              "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(JsonWrite, NumbersPlainAndShortest) {
    // The minimum is written as a subtraction because 9223372036854775808 does not fit a signed
    // 64-bit literal.
    EXPECT_EQ(WriteCompact(Value::array({int64_t{-9223372036854775807LL - 1}, uint64_t{18446744073709551615ULL}})),
              "[-9223372036854775808,18446744073709551615]");
    // A whole float is written without a decimal point, so the text no longer shows that 1.0 was a
    // float.
    EXPECT_EQ(WriteCompact(Value::array({1.0, 0.1, -0.5, 1e21, 5e-324})), "[1,0.1,-0.5,1e+21,5e-324]");
    // JSON has no non-finite numbers.
    EXPECT_EQ(WriteCompact(Value::array({std::nan(""), HUGE_VAL})), "[null,null]");
}

TEST(JsonFormatFloat, ShortestRoundTrip) {
    struct Case { double value; const char* text; };
    for (const Case& c : {Case{1.0, "1"}, Case{0.1, "0.1"}, Case{-2.25, "-2.25"}, Case{1.0 / 3.0, "0.3333333333333333"},
                          Case{123456789.0, "123456789"}, Case{-0.0, "-0"}}) {
        EXPECT_EQ(FormatFloat(c.value), c.text);
        // Since -0.0 == 0.0, this comparison cannot see the sign of zero; the text check above
        // does.
        EXPECT_EQ(std::strtod(FormatFloat(c.value).c_str(), nullptr), c.value);
    }
    // Floats need their own shortest form: widened to double first, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    EXPECT_EQ(FormatFloat(1.0f), "1");
    // 16777217 is 2^24 + 1, which a float cannot hold; the literal is already 16777216 before the
    // call.
    EXPECT_EQ(FormatFloat(16777217.0f), "16777216");
    EXPECT_EQ(FormatFloat(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(FormatFloat(std::nan("")), "NaN");
    EXPECT_EQ(FormatFloat(-HUGE_VALF), "-Infinity");
}

// Puts a decimal-comma locale in place for the C++ and C libraries for one test.
class CommaLocale {
public:
    // std::locale::global returns the locale it replaces, so this one initializer both installs
    // the new locale and saves the old one.
    explicit CommaLocale(const std::locale& locale) : previous_(std::locale::global(locale)) {}
    ~CommaLocale() {
        std::locale::global(previous_);
        // Restoring a C++ locale resets the C library only if that locale has a name, so the C
        // side is reset explicitly.
        std::setlocale(LC_ALL, "C");
    }

private:
    std::locale previous_;
};

struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: a writer that went through a stream would turn 1234567 into
    // 1.234.567 and 0.5 into 0,5.
    std::string do_grouping() const override { return "\3"; }
};

void ExpectLocaleFreeOutput() {
    Value v = Value::object({{"f", 0.5}, {"big", 1234567}, {"arr", Value::array({2.75, -1e-7})}});
    EXPECT_EQ(WriteCompact(v), R"({"f":0.5,"big":1234567,"arr":[2.75,-1e-07]})");
    EXPECT_EQ(WriteSpaced(v), R"({"f":0.5, "big":1234567, "arr":[ 2.75, -1e-07 ]})");
    EXPECT_EQ(WriteIndented(v, 1), "{\n \"f\": 0.5,\n \"big\": 1234567,\n \"arr\": [\n  2.75,\n  -1e-07\n ]\n}");
    EXPECT_EQ(FormatFloat(0.5f), "0.5");
    // Reading is at risk too: a conversion that expects a comma would stop at the point and give
    // 0.
    auto parsed = Parse(R"({"x":0.25})");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((*parsed)["x"].get<double>(), 0.25);
}

TEST(JsonLocale, CustomDecimalCommaFacetChangesNothing) {
    // The locale takes ownership of the facet, so it must not be deleted here. A locale mixed this
    // way has no name and leaves the C library's setting alone; the next test covers that side.
    CommaLocale scope(std::locale(std::locale::classic(), new CommaPunct));
    ExpectLocaleFreeOutput();
}

TEST(JsonLocale, GermanSystemLocaleChangesNothing) {
    std::locale german;
    try {
        // The constructor throws when the system lacks this locale, which skips the test instead
        // of failing it.
        german = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    }
    CommaLocale scope(german);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    ExpectLocaleFreeOutput();
}

TEST(JsonParse, KeepsMemberOrderAndTypes) {
    const auto v = Parse(R"({"b":1,"a":-2,"c":1.5,"d":"s","e":[true,null],"f":9223372036854775807})");
    ASSERT_TRUE(v.has_value());
    std::string keys;
    for (const auto& [key, value] : v->items()) keys += key;
    EXPECT_EQ(keys, "bacdef");
    EXPECT_TRUE((*v)["a"].is_number_integer());
    EXPECT_TRUE((*v)["c"].is_number_float());
    // This is the largest signed 64-bit value. Passing through a double would round it up to
    // 9223372036854775808.
    EXPECT_EQ((*v)["f"].get<int64_t>(), 9223372036854775807LL);
    // Reading back what we wrote gives the same document.
    EXPECT_EQ(WriteCompact(*Parse(WriteSpaced(*v))), WriteCompact(*v));
    EXPECT_EQ(WriteCompact(*Parse(WriteIndented(*v, 3))), WriteCompact(*v));
}

TEST(JsonParse, FailuresReturnErrorWithoutThrowing) {
    // The parser is strict: single quotes, comments, trailing commas, raw control characters and
    // text after the value are refused like truncated input.
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "tru", "{\"a\":1} x", "'a'", "\"\x01\"", "[1] // c"}) {
        std::string error;
        EXPECT_FALSE(Parse(bad, &error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_FALSE(Parse("{").has_value());  // no error sink is fine too
}

TEST(JsonParse, RefusesExcessiveNestingButAllowsBracketsInStrings) {
    std::string deep(kMaxDepth + 1, '[');
    deep += std::string(kMaxDepth + 1, ']');
    std::string error;
    EXPECT_FALSE(Parse(deep, &error).has_value());
    EXPECT_NE(error.find("nesting"), std::string::npos);

    const std::string ok = std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']');
    EXPECT_TRUE(Parse(ok).has_value());
    // Brackets inside a string must not count as depth. The escaped quote followed by a brace
    // catches a scan that takes \" for the end of the string.
    EXPECT_TRUE(Parse("\"" + std::string(2000, '[') + "\\\"{\"").has_value());
}

}  // namespace
}  // namespace engine::json
