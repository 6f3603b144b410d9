/*
 * Values may be JSON text or JSON numbers, and whatever does not fit exactly becomes an empty
 * result. Text is trimmed, loses one leading plus and must then be consumed to its last character,
 * so "12x" is refused instead of read as 12. The whole-number reader tries the integer route first
 * and falls back to the decimal one.
 */
#include "games/lines/stored_number.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace lines {
namespace {

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Leading '+' is accepted as the platform number readers do.
std::string_view DropPlus(std::string_view text) {
    // from_chars does not accept a plus sign. "+-5" and a lone "+" keep theirs and are therefore
    // refused.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
    text = DropPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow is reported as an error too, so "9223372036854775808" gives no value instead of a
    // clamped one.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(std::string_view text) {
    text = DropPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which the last test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int64_t> ReadStoredInteger(const engine::json::Value& value) {
    if (value.is_string()) return ParseInteger(value.get_ref<const std::string&>());
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto u = value.get<uint64_t>();
            // Larger unsigned values have no signed 64-bit counterpart and would change in the
            // cast.
            if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
            return static_cast<int64_t>(u);
        }
        return value.get<int64_t>();
    }
    return std::nullopt;
}

std::optional<double> ReadStoredDecimal(const engine::json::Value& value) {
    if (value.is_string()) return ParseDecimal(value.get_ref<const std::string&>());
    if (value.is_number()) {
        const double d = value.get<double>();
        if (std::isfinite(d)) return d;
    }
    return std::nullopt;
}

std::optional<int64_t> ReadStoredWhole(const engine::json::Value& value) {
    // Going through double would turn 9007199254740993 into 9007199254740992.
    if (auto exact = ReadStoredInteger(value)) return exact;
    const auto decimal = ReadStoredDecimal(value);
    // 2^63 is the first double past the range; the cut must stay inside it.
    if (!decimal || !(std::fabs(*decimal) < 9223372036854775808.0)) return std::nullopt;
    // "1e3" is refused as an integer and arrives here as 1000; "-2.7" becomes -2.
    return static_cast<int64_t>(std::trunc(*decimal));
}

}  // namespace lines
