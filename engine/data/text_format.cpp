/*
 * Fills composite formats and turns numbers into text and back. FormatWith scans the format once
 * and asks the FormatArg picked by each valid item for its text. With a zero pattern, finite
 * numbers go through ApplyPattern, which rounds on decimal digits instead of binary values. The
 * parse functions share ParseNumber, which FormatWith also uses for item indexes. No state is kept
 * between calls.
 */
#include "engine/data/text_format.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/data/json.h"
#include "engine/log/log.h"

namespace engine::text {
namespace {

// Digits before and after the point of a zero pattern such as "00" or "0.00".
struct ZeroPattern {
    size_t integerDigits = 0;
    size_t decimals = 0;
};

// Splits at the first '.': "0.00" gives 1 integer digit and 2 decimals, "00" gives 2 and 0. Digits
// are required before the point and, if there is one, after it, so "", ".0" and "0." give none. A
// second point fails the all-zeros test.
std::optional<ZeroPattern> ParseZeroPattern(std::string_view itemFormat) {
    const size_t point = itemFormat.find('.');
    const std::string_view integer = itemFormat.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : itemFormat.substr(point + 1);
    const auto allZeros = [](std::string_view s) { return s.find_first_not_of('0') == std::string_view::npos; };
    if (integer.empty() || !allZeros(integer) || !allZeros(fraction)) return std::nullopt;
    if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
    return ZeroPattern{integer.size(), fraction.size()};
}

// Applies the pattern to a decimal text "[-]digits[.digits]" that holds the
// exact value; rounds half away from zero.
std::string ApplyPattern(std::string exact, const ZeroPattern& pattern) {
    const bool negative = !exact.empty() && exact.front() == '-';
    if (negative) exact.erase(0, 1);
    const size_t point = exact.find('.');
    std::string integer = exact.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : exact.substr(point + 1);
    // One dropped digit decides, because the text is exact and its sign is already off. With
    // "0.0", 2.25 drops a 5, so the digits "22" become "23" and the result is "2.3".
    const bool roundUp = fraction.size() > pattern.decimals && fraction[pattern.decimals] >= '5';
    fraction.resize(pattern.decimals, '0');
    std::string digits = integer + fraction;
    if (roundUp) {
        // The carry runs left through nines: 9.96 under "0.0" keeps "99", which turns to "00" and
        // gets a 1 in front, giving "10.0".
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    // Splitting from the end stays right when the carry has added a digit.
    integer = digits.substr(0, digits.size() - pattern.decimals);
    fraction = digits.substr(digits.size() - pattern.decimals);
    const size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
    if (integer.size() < pattern.integerDigits) integer.insert(0, pattern.integerDigits - integer.size(), '0');
    // Tested after rounding, so -0.04 under "0.0" gives "0.0" without a minus sign.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out = negative && !zero ? "-" : "";
    out += integer;
    if (pattern.decimals > 0) out += "." + fraction;
    return out;
}

// A double needs at most 1074 decimals and 309 integer digits, so 1100 decimals lose nothing and
// the text fits in 1600 characters. The value must be finite, since ApplyPattern works on digits.
std::string ExactDecimal(double v) {
    std::string buffer(1600, '\0');
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed, 1100);
    buffer.resize(static_cast<size_t>(result.ptr - buffer.data()));
    return buffer;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        // from_chars takes no '+', so it is removed here. A second sign is then refused, as "+-5"
        // would otherwise read as -5.
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops at the 'a' and gives none, not 12.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string FormatArg::Text(std::string_view itemFormat) const {
    // A string argument ignores its item format, even an unsupported one.
    if (const auto* s = std::get_if<std::string>(&value_)) return *s;
    if (itemFormat.empty()) {
        return std::visit(
            [](const auto& v) -> std::string {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    return v;
                } else {
                    return ToText(v);
                }
            },
            value_);
    }
    const auto pattern = ParseZeroPattern(itemFormat);
    if (!pattern) {
        Log::Error(Concat("Unsupported number format '", itemFormat, "'"));
        // The empty format takes the branch above, so this call goes no deeper.
        return Text("");
    }
    if (const auto* f = std::get_if<float>(&value_)) {
        if (!std::isfinite(*f)) return ToText(*f);
        // Widening to double is exact, so the float's own value is rounded: 0.15f lies just above
        // 0.15 and gives "0.2" under "0.0", while the double 0.15 lies just below and gives "0.1".
        return ApplyPattern(ExactDecimal(static_cast<double>(*f)), *pattern);
    }
    if (const auto* d = std::get_if<double>(&value_)) {
        if (!std::isfinite(*d)) return ToText(*d);
        return ApplyPattern(ExactDecimal(*d), *pattern);
    }
    // Only integers get here. They have no point, so decimals are filled with zeros: 5 under
    // "0.00" gives "5.00".
    return ApplyPattern(Text(""), *pattern);
}

std::string FormatWith(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            out += '}';
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const size_t close = format.find('}', i);
        const std::string_view item =
            close == std::string_view::npos ? format.substr(i) : format.substr(i + 1, close - i - 1);
        const size_t colon = item.find(':');
        const auto index = ParseNumber<uint32_t>(item.substr(0, colon));
        // ParseNumber would let "{+1}" and "{ 1 }" through, so the digits are checked separately.
        const bool digitsOnly = item.substr(0, colon).find_first_not_of("0123456789") == std::string_view::npos;
        if (close == std::string_view::npos || !index || !digitsOnly || *index >= args.size()) {
            Log::Error(Concat("Bad format item in '", format, "'"));
            // Scanning resumes after the bad item. With no closing brace the rest of the format is
            // copied and the loop ends.
            const size_t end = close == std::string_view::npos ? format.size() : close + 1;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        out += args[*index].Text(colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1));
        i = close + 1;
    }
    return out;
}

std::string ToText(int64_t v) {
    // The longest 64-bit value takes 20 characters. to_chars writes no terminator, so the string
    // is built up to the returned end.
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}
// Widening picks the int64_t overload; passing v unchanged would call this function again.
std::string ToText(int32_t v) { return ToText(int64_t{v}); }
std::string ToText(uint64_t v) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}
std::string ToText(double v) { return json::FormatFloat(v); }
std::string ToText(float v) { return json::FormatFloat(v); }

std::optional<int32_t> ParseInt(std::string_view text) { return ParseNumber<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseNumber<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

int32_t IntOrZero(std::string_view text) { return ParseInt(text).value_or(0); }
double DoubleOrZero(std::string_view text) { return ParseDouble(text).value_or(0.0); }

// Text with n separators gives n + 1 pieces, so empty text gives one empty piece and never an
// empty list.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace engine::text
