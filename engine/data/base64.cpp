/*
 * Converts bytes to and from Base64 text, and reduces UTF-8 text to ASCII. Encode and Decode both
 * work on groups of three bytes against four characters, packed into one 24-bit number, and share
 * one alphabet: the reverse table is built from it at compile time, so the two directions cannot
 * disagree. AsciiBytes is independent of them and uses its own sequence check.
 */
#include "engine/data/base64.h"

#include <array>
#include <cstdint>

namespace engine::base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    // -1 marks a byte outside the alphabet. It has to differ from 0, which is the value of 'A'.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kReverse = MakeReverse();

// Length of the UTF-8 sequence led by `lead`, or 0 when it cannot lead one.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    const auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t n = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, and the missing ones count as zero bits. "Ma" gives n =
        // 0x4D6100, whose first three six-bit parts are 19, 22 and 4, so the output is "TWE=".
        const uint32_t n = (at(i) << 16) | (rest == 2 ? at(i + 1) << 8 : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding is looked for in the last group alone. Elsewhere '=' reaches the reverse table,
        // gives -1 and fails the decode, as in "TQ=A".
        const size_t padding = last ? (text[i + 3] == '=' ? 1 + (text[i + 2] == '=' ? 1 : 0) : 0) : 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int8_t v = k >= 4 - padding ? 0 : kReverse[static_cast<unsigned char>(text[i + k])];
            if (v < 0) return std::nullopt;
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        out += static_cast<char>((n >> 16) & 0xFF);
        if (padding < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

std::string AsciiBytes(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        out += '?';
        size_t length = SequenceLength(lead);
        if (length == 0 || i + length > utf8.size()) length = 1;
        // A broken sequence uses up just its lead byte, so what follows is examined again: 0xC3
        // followed by 'A' becomes "?A".
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        i += length;
    }
    return out;
}

}  // namespace engine::base64
