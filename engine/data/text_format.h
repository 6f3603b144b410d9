#pragma once
// Text helpers that never depend on the locale: composite formats, number
// text and parsing, split and join.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine::text {

// One argument of a composite format.
class FormatArg {
public:
    template <typename T>
        requires std::is_integral_v<T> && (!std::is_same_v<T, bool>) && (!std::is_same_v<T, char>)
    FormatArg(T v) {  // NOLINT(google-explicit-constructor): arguments convert implicitly
        if constexpr (std::is_signed_v<T>) {
            value_ = static_cast<int64_t>(v);
        } else {
            value_ = static_cast<uint64_t>(v);
        }
    }
    FormatArg(double v) : value_(v) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}

    // The text for a format item's format ("" for none, or a zero pattern "00", "0.00").
    std::string Text(std::string_view itemFormat) const;

private:
    std::variant<int64_t, uint64_t, double, float, std::string> value_;
};

// Replaces "{n}" and "{n:format}" with argument n; "{{" and "}}" give braces.
// A format of zeros pads numbers to that many digits ("{1:00}" of 5 is "05"),
// and zeros after a '.' fix the decimals ("{0:0.0}" of 2.25 is "2.3"; halves
// round away from zero). A malformed item or a missing argument is logged
// and copied as it stands.
std::string FormatWith(std::string_view format, const std::vector<FormatArg>& args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatWith(format, std::vector<FormatArg>{FormatArg(args)...});
}

std::string ToText(int64_t v);
std::string ToText(int32_t v);
std::string ToText(uint64_t v);
// Shortest text that reads back exactly, '.' as the decimal point; 1.0 -> "1".
std::string ToText(double v);
std::string ToText(float v);

// Strict parses: surrounding ASCII whitespace and a leading '+' are allowed,
// nothing else; none when malformed or out of range.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// Tolerant forms: malformed text reads as 0, so a version text such as
// "1.0.3" gives 0.
int32_t IntOrZero(std::string_view text);
double DoubleOrZero(std::string_view text);

// Every piece between separators, empty ones included: "a,,b" -> {"a", "", "b"}.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace engine::text
