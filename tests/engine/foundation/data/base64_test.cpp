/*
 * Pins the Base64 encoder, the strict decoder and the ASCII folding, then chains them with the
 * JSON writer to build save file text. Decoding gives an optional, so malformed text yields no
 * value instead of partial bytes.
 */
#include "engine/data/base64.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/data/json.h"

namespace engine::base64 {
namespace {

TEST(Base64, EncodesWithPaddingAndDecodesBack) {
    struct Case { std::string plain; const char* encoded; };
    // The explicit length 3 keeps the trailing NUL byte. FB FF 00 splits into 62, 63, 60 and 0,
    // which reaches both '+' and '/'.
    const Case cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xFB\xFF\x00", 3), "+/8A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.plain), c.encoded);
        EXPECT_EQ(Decode(c.encoded), c.plain);
    }
    // Long input stays on one line.
    EXPECT_EQ(Encode(std::string(300, 'a')).find('\n'), std::string::npos);
}

TEST(Base64, RejectsMalformedText) {
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm=v", "Zm 9v"}) {
        EXPECT_FALSE(Decode(bad).has_value()) << bad;
    }
}

TEST(Base64, AsciiBytesReplacesEachNonAsciiCharacter) {
    EXPECT_EQ(AsciiBytes("plain {\"a\": 1}\n"), "plain {\"a\": 1}\n");
    // Two-, three- and four-byte characters each give one '?'.
    EXPECT_EQ(AsciiBytes("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB2!"), "caf? ? ?!");
    // Stray or truncated bytes give one '?' each.
    EXPECT_EQ(AsciiBytes("a\xFF" "b\x80" "c\xE2\x82"), "a?b?c??");
    // E2 announces a three-byte character, but 'A' cannot continue it, so the two bytes before it
    // are replaced singly and 'A' survives.
    EXPECT_EQ(AsciiBytes("\xE2\x82" "A"), "??A");
}

TEST(Base64, SaveFileFormIsBase64OfAsciiIndentedJson) {
    json::Value v = json::Value::object({{"name", "Zo\xC3\xAB"}, {"level", 3}});
    const std::string file = Encode(AsciiBytes(json::WriteIndented(v, 2)));
    EXPECT_EQ(Decode(file), "{\n  \"name\": \"Zo?\",\n  \"level\": 3\n}");
}

}  // namespace
}  // namespace engine::base64
