// The quick content reader must give exactly what nlohmann's parser gives,
// or nothing (and then ParseContent goes the long way, errors included).
#include "engine/data/json_content_reader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/json.h"

namespace engine::json {
namespace {

using Json = nlohmann::json;

// Same kinds, same number kinds and bits (-0.0 is not 0.0), same members.
bool Same(const Json& a, const Json& b) {
    // Signed, unsigned and float are separate types here, so 1 and 1.0 differ, although nlohmann's
    // own == would call them equal.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Json::value_t::object: {
            if (a.size() != b.size()) return false;
            // Json keeps its members sorted by key, so equal objects line up pair by pair whatever
            // order the text had. The size check above keeps j from running past its end.
            auto i = a.begin(), j = b.begin();
            for (; i != a.end(); ++i, ++j)
                if (i.key() != j.key() || !Same(*i, *j)) return false;
            return true;
        }
        case Json::value_t::array:
            if (a.size() != b.size()) return false;
            for (size_t k = 0; k < a.size(); ++k)
                if (!Same(a[k], b[k])) return false;
            return true;
        case Json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default: return a == b;
    }
}

// nlohmann's own answer: the document, or its error message.
std::optional<Json> Reference(std::string_view text, std::string* error) {
    // Parse throws on bad text; catching it here lets the caller compare the message as plain
    // data.
    try {
        return Json::parse(text);
    } catch (const std::exception& e) {
        *error = e.what();
        return std::nullopt;
    }
}

// Quick or not, the result is nlohmann's; returns whether it was quick.
bool CheckAgainstReference(std::string_view text) {
    std::string expectedError;
    const auto expected = Reference(text, &expectedError);
    // An empty result is no failure at this point: the reader may decline a text. It fails only if
    // it accepts something nlohmann refuses or builds a different document.
    const auto quick = ReadContentQuickly(text, kMaxDepth);
    if (quick) {
        EXPECT_TRUE(expected) << "took text nlohmann refuses: " << expectedError;
        // EXPECT_TRUE does not stop the function, so the optional must be tested again before it
        // is dereferenced.
        if (expected) {
            EXPECT_TRUE(Same(*quick, *expected)) << quick->dump() << " vs " << expected->dump();
        }
    }
    std::string error;
    const auto parsed = ParseContent(text, &error);
    // The depth limit is the one place where ParseContent may differ from nlohmann, which has no
    // such limit. Searching backwards from position 0 makes this a prefix test. It must return
    // before the comparisons below, which would otherwise report a mismatch.
    if (!parsed && error.rfind("JSON nesting is deeper than", 0) == 0) {
        EXPECT_FALSE(quick);  // refused for its depth, which nlohmann would read
        return false;
    }
    EXPECT_EQ(parsed.has_value(), expected.has_value());
    if (parsed && expected) {
        EXPECT_TRUE(Same(*parsed, *expected));
    }
    // For longer texts only the failure itself is compared, not the wording of the message.
    if (!expected && text.size() < 1000) {
        EXPECT_EQ(error, expectedError);
    }
    return quick.has_value();
}

TEST(JsonContentReader, EveryContentFileIsReadQuicklyAsNlohmannReadsIt) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(PA_SOURCE_DIR) / "content";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Binary mode hands over the stored bytes, line endings included, with no translation on
        // any platform.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        // A content file that falls back to the slow path fails the test even if its result is
        // right, so new content has to stay within what the quick reader accepts.
        EXPECT_TRUE(CheckAgainstReference(text.str()));
        ++files;
    }
    // Without this, a wrong or nearly empty folder would pass with almost nothing checked.
    EXPECT_GT(files, 100);
}

struct TextCase {
    const char* what;
    std::string text;
    // False does not mean the text is invalid: 18446744073709551616 is valid JSON that nlohmann
    // reads as a float, yet the quick reader leaves it alone.
    bool quick;  // the reader takes it itself
};

// Texts come in pairs around a limit where possible: 18446744073709551615 is taken and one more is
// not, and 512 nested arrays are taken while 513 are not. Changing kMaxDepth therefore means
// changing the depth cases too.
const TextCase kTexts[] = {
    {"scalars at the top", " 12 ", true},
    {"a string at the top", "\"x\"", true},
    {"literals", "[true,false,null]", true},
    {"spaces of every kind", " \t\r\n{ \"a\" :\n[ 1 , 2 ]\t}\r\n", true},
    {"empty containers", R"({"a":{},"b":[],"c":[{}, []]})", true},
    {"a key given twice keeps the last", R"({"a": 1, "b": 2, "a": {"c": 3}})", true},
    {"escapes", R"(["\"\\\/\b\f\n\r\t", "\u0041\u00e9\u20AC", "\ud83d\ude00", "a\u0000b"])", true},
    {"raw UTF-8", "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\", \"\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF\"]", true},
    {"DEL is a plain character", "\"\x7F\"", true},
    {"integers", "[0, -0, 1, -1, 18446744073709551615, -9223372036854775808, 9223372036854775808]", true},
    {"floats", "[0.0, -0.0, 0.1, 1e5, 1E+2, -2.5e-3, 1.7976931348623157e308, 4.9e-324, 2.2250738585072014e-308, "
               "123456789012345678901234567890.5, 0.30000000000000004]", true},
    {"an integer past 64 bits", "18446744073709551616", false},
    {"a negative integer past 64 bits", "-9223372036854775809", false},
    {"a float past a double", "[1e309]", false},
    {"a float below the smallest", "[1e-400]", false},
    {"a leading zero", "[01]", false},
    {"a bare minus", "[-]", false},
    {"a fraction without digits", "[1.]", false},
    {"a fraction without a leading digit", "[.5]", false},
    {"an exponent without digits", "[1e]", false},
    {"a plus sign", "[+1]", false},
    {"a trailing comma in an array", "[1,]", false},
    {"a trailing comma in an object", R"({"a":1,})", false},
    {"a missing colon", R"({"a" 1})", false},
    {"a key that is not a string", "{1: 2}", false},
    {"text after the value", "{} x", false},
    {"two values", "1 2", false},
    {"nothing", "", false},
    {"only spaces", "   ", false},
    {"a byte-order mark", "\xEF\xBB\xBF{}", false},
    {"an unclosed string", "\"abc", false},
    {"an unclosed array", "[1, 2", false},
    {"an unclosed object", R"({"a": 1)", false},
    {"a control character in a string", "\"a\nb\"", false},
    {"an unknown escape", R"("\x")", false},
    {"a short unicode escape", R"("\u12")", false},
    {"a lone low surrogate", R"("\udc00")", false},
    {"a high surrogate alone", R"("\ud800")", false},
    {"a high surrogate before a letter", R"("\ud800x")", false},
    {"a high surrogate before a high one", R"("\ud800\ud800")", false},
    {"a stray continuation byte", "\"\x80\"", false},
    {"an overlong form", "\"\xC0\xAF\"", false},
    {"an encoded surrogate", "\"\xED\xA0\x80\"", false},
    {"past the last code point", "\"\xF4\x90\x80\x80\"", false},
    {"a cut sequence", "\"\xE2\x82\"", false},
    {"a NUL outside strings", std::string("[1,\0 2]", 7), false},
    {"a misspelt literal", "[tru]", false},
    {"a literal run on", "[truex]", false},
    {"a comment", "[1 /* c */]", false},
    {"as deep as allowed", std::string(512, '[') + std::string(512, ']'), true},
    {"deeper than allowed", std::string(513, '[') + std::string(513, ']'), false},
    {"deeper than allowed in objects", std::string(520, '[') + "{\"a\":1}" + std::string(520, ']'), false},
};

TEST(JsonContentReader, TextsAreReadAsNlohmannReadsThemOrLeftToIt) {
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.what);
        // The call compares the documents and errors; the returned flag then pins which path took
        // the text.
        EXPECT_EQ(CheckAgainstReference(c.text), c.quick);
    }
}

// Random documents in nlohmann's own text forms, then the same texts with
// bytes changed, cut or repeated: any text gives nlohmann's answer.
Json RandomValue(std::mt19937& rng, int depth) {
    // Kinds 6 and 7 are the containers. From depth 5 on only scalars are drawn, so the recursion
    // ends with at most five containers inside one another.
    std::uniform_int_distribution<int> kind(0, depth > 4 ? 5 : 7);
    switch (kind(rng)) {
        case 0: return nullptr;
        case 1: return rng() % 2 == 0;
        // A draw has 32 bits, so the result is mostly negative and reaches down to about -2^44,
        // well past 32-bit integers.
        case 2: return static_cast<int64_t>(rng()) - static_cast<int64_t>(rng()) * 4096;
        // The shift is 0 to 32, so even the widest one moves a 32-bit draw into the upper half
        // without losing bits.
        case 3: return static_cast<uint64_t>(rng()) << (rng() % 33);
        case 4: {
            // Random bits reach extreme exponents and subnormals that ordinary arithmetic rarely
            // gives. They can also form an infinity or NaN, which JSON cannot express, so those
            // are swapped for a finite draw scaled down by up to 2^59.
            uint64_t bits = (static_cast<uint64_t>(rng()) << 32) | rng();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return std::isfinite(d) ? d : std::ldexp(static_cast<double>(rng()), -static_cast<int>(rng() % 60));
        }
        case 5: {
            // Multi-byte characters are whole pieces, because dump throws on invalid UTF-8. The
            // quote, backslash and control characters force escapes into the text.
            static const char* const kPieces[] = {"a", "Z", " ", "\"", "\\", "/", "\n", "\t", "\x01", "\xC3\xA9",
                                                  "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "name", "0"};
            std::string s;
            for (int n = static_cast<int>(rng() % 6); n > 0; --n) s += kPieces[rng() % std::size(kPieces)];
            return s;
        }
        case 6: {
            Json a = Json::array();
            for (int n = static_cast<int>(rng() % 5); n > 0; --n) a.push_back(RandomValue(rng, depth + 1));
            return a;
        }
        default: {
            Json o = Json::object();
            // Keys come from just 'a' to 'd', so a repeated key overwrites its earlier value and
            // the object may end up with fewer than n members.
            for (int n = static_cast<int>(rng() % 5); n > 0; --n)
                o[std::string(1, static_cast<char>('a' + rng() % 4))] = RandomValue(rng, depth + 1);
            return o;
        }
    }
}

TEST(JsonContentReader, RandomAndDamagedTextsGiveNlohmannsAnswer) {
    // A fixed seed makes a failing document come up again on the next run with the same standard
    // library.
    std::mt19937 rng(20261228);
    // Mostly characters that carry meaning in JSON, plus a continuation byte, a lead byte and FF,
    // which is never valid UTF-8. The terminating NUL is excluded below by the sizeof minus one.
    static const char kBytes[] = "{}[],:\" \\u0e1-.+E\x80\xC3\xFF";
    for (int round = 0; round < 600; ++round) {
        const Json value = RandomValue(rng, 0);
        std::string text = value.dump(static_cast<int>(rng() % 3) - 1, ' ', rng() % 2 == 0);
        SCOPED_TRACE(text);
        EXPECT_TRUE(CheckAgainstReference(text));
        for (int damage = 0; damage < 4 && !text.empty(); ++damage) {
            // Damage starts from the intact text each time, so changes do not pile up.
            std::string damaged = text;
            const size_t at = rng() % damaged.size();
            switch (rng() % 3) {
                case 0: damaged[at] = kBytes[rng() % (sizeof kBytes - 1)]; break;
                // A position of 0 leaves an empty text, which is also worth checking.
                case 1: damaged.resize(at); break;
                // Repeats one to four bytes right where they stand; substr shortens the piece near
                // the end.
                default: damaged.insert(at, damaged.substr(at, rng() % 4 + 1)); break;
            }
            SCOPED_TRACE(damaged);
            // The flag is ignored because damage can leave valid JSON, such as a changed digit.
            // Only agreement with nlohmann counts.
            CheckAgainstReference(damaged);
        }
    }
}

}  // namespace
}  // namespace engine::json
