/*
 * Turns JSON text into documents and documents back into text. Both parse functions check nesting
 * before nlohmann's parser runs and turn its exceptions into an empty result with a message;
 * ParseContent can be served by a quick reader before that. The writers walk a document
 * recursively: scalars are settled in one place, while the flat and indented walkers lay out
 * arrays and objects and call themselves for the children. They share the string escaping and
 * number formatting, and their state is the output string they append to.
 */
#include "engine/data/json.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <system_error>

#include "engine/data/json_content_reader.h"
#include "engine/data/load_fast_paths.h"

namespace engine::json {
namespace {

// Deepest nesting of [ and { outside strings; stops counting once past the limit.
int NestingDepth(std::string_view text) {
    // Both bracket kinds share one count and are not matched against each other, since the parser
    // reports mismatches later. In [{"a":"["}] the result is 2, because the bracket inside the
    // string is skipped.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > kMaxDepth) break;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when invalid.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    // The payload bits are gathered into a code point so that its value can be checked too. E2 82
    // AC gives 0x20AC and length 3. Two-byte leads start at C2 because C0 and C1 could only encode
    // ASCII values in overlong form.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    uint32_t code = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // Tested before the continuation bytes are read, so a sequence cut off at the end of the
    // string is not read past it.
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Well-shaped bytes can still be invalid: ED A0 80 yields 0xD800, a surrogate, and F4 90 80 80
    // yields 0x110000, past the last code point.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
}

// Quoted string with the standard escapes. Bytes that are not valid UTF-8 are
// written as U+FFFD so the output is always valid JSON.
void AppendString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The continue in these cases belongs to the while loop, so a character handled here skips
        // the checks below.
        switch (c) {
            case '"': out += "\\\""; ++i; continue;
            case '\\': out += "\\\\"; ++i; continue;
            case '\b': out += "\\b"; ++i; continue;
            case '\f': out += "\\f"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            default: break;
        }
        if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
            ++i;
            continue;
        }
        const size_t length = Utf8SequenceLength(s, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // One byte is skipped, not a guessed sequence length, so valid text right after a bad
            // byte is kept.
            ++i;
            continue;
        }
        out.append(s.substr(i, length));
        i += length;
    }
    out += '"';
}

template <typename Int>
void AppendInteger(std::string& out, Int v) {
    // The longest 64-bit integers take 20 characters, sign included, so to_chars has room and its
    // error code needs no check.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

// Writes a scalar; returns false for arrays and objects.
bool AppendScalar(std::string& out, const Value& v) {
    // False means that nothing was written and the caller must lay out the container itself. Null,
    // binary and discarded values leave the switch and are written as null.
    switch (v.type()) {
        case Value::value_t::string:
            AppendString(out, v.get_ref<const Value::string_t&>());
            return true;
        case Value::value_t::boolean:
            out += v.get<bool>() ? "true" : "false";
            return true;
        case Value::value_t::number_integer:
            AppendInteger(out, v.get<Value::number_integer_t>());
            return true;
        case Value::value_t::number_unsigned:
            AppendInteger(out, v.get<Value::number_unsigned_t>());
            return true;
        case Value::value_t::number_float: {
            const double d = v.get<double>();
            out += std::isfinite(d) ? FormatFloat(d) : "null";
            return true;
        }
        case Value::value_t::array:
        case Value::value_t::object:
            return false;
        case Value::value_t::null:
        case Value::value_t::binary:
        case Value::value_t::discarded:
            break;
    }
    out += "null";
    return true;
}

// Separators that tell the compact and spaced forms apart.
struct FlatStyle {
    const char* memberSeparator;
    const char* elementSeparator;
    const char* arrayOpen;
    const char* arrayClose;
};

// Depth of recursion equals the nesting of the value. Parsed documents are bounded by kMaxDepth,
// but a document built in code is not checked here.
void AppendFlat(std::string& out, const Value& v, const FlatStyle& style) {
    if (AppendScalar(out, v)) return;
    if (v.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : v.items()) {
            if (!first) out += style.memberSeparator;
            first = false;
            AppendString(out, key);
            out += ':';
            AppendFlat(out, member, style);
        }
        out += '}';
        return;
    }
    // The brackets carry the inner spaces of the spaced form and are written even with no
    // elements, which is where its two-space empty array comes from.
    out += style.arrayOpen;
    bool first = true;
    for (const auto& element : v) {
        if (!first) out += style.elementSeparator;
        first = false;
        AppendFlat(out, element, style);
    }
    out += style.arrayClose;
}

// The caller has already placed the indentation for the opening bracket. This adds the indentation
// of the children and of the closing bracket: with two spaces at level 1, children start at column
// 4 and the bracket at column 2.
void AppendIndented(std::string& out, const Value& v, int spaces, int level) {
    if (AppendScalar(out, v)) return;
    const bool object = v.is_object();
    if (v.empty()) {
        out += object ? "{}" : "[]";
        return;
    }
    const std::string inner(static_cast<size_t>(spaces) * static_cast<size_t>(level + 1), ' ');
    out += object ? "{\n" : "[\n";
    bool first = true;
    // For an array, items() supplies the index as the key; it is ignored, so one loop serves both
    // containers.
    for (const auto& [key, member] : v.items()) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        if (object) {
            AppendString(out, key);
            out += ": ";
        }
        AppendIndented(out, member, spaces, level + 1);
    }
    out += '\n';
    out.append(static_cast<size_t>(spaces) * static_cast<size_t>(level), ' ');
    out += object ? '}' : ']';
}

template <typename Float>
std::string FormatShortest(Float v) {
    // NaN and infinities are settled first to give the fixed spellings; to_chars would write "nan"
    // and "inf".
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // The shortest form of a double takes at most 24 characters, so the buffer cannot overflow.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<Value> Parse(std::string_view text, std::string* error) {
    // The check comes before parsing, so text that is too deep is refused without building a
    // document. 512 levels pass and 513 do not.
    if (NestingDepth(text) > kMaxDepth) {
        if (error) *error = "JSON nesting is deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Value::parse(text);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

std::optional<nlohmann::json> ParseContent(std::string_view text, std::string* error) {
    // The plain form content files have is read quickly; the reader takes
    // nothing it is not sure of, and the rest (errors included) goes the
    // long way.
    if (g_loadFastPaths)
        if (auto quick = ReadContentQuickly(text, kMaxDepth)) return quick;
    // Reached when the quick reader is switched off or has declined the text. It gives no reason
    // for declining, so the error message has to come from here.
    if (NestingDepth(text) > kMaxDepth) {
        if (error) *error = "JSON nesting is deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

std::string WriteCompact(const Value& v) {
    std::string out;
    AppendFlat(out, v, FlatStyle{",", ",", "[", "]"});
    return out;
}

std::string WriteSpaced(const Value& v) {
    std::string out;
    AppendFlat(out, v, FlatStyle{", ", ", ", "[ ", " ]"});
    return out;
}

std::string WriteIndented(const Value& v, int spaces) {
    std::string out;
    // A negative width would turn into a huge size_t when the indentation is computed, so it is
    // taken as 0, which still breaks lines.
    AppendIndented(out, v, spaces < 0 ? 0 : spaces, 0);
    return out;
}

// The overloads stay separate because the shortest text depends on the precision: 0.1f widened to
// double would print as 0.10000000149011612.
std::string FormatFloat(double v) { return FormatShortest(v); }
std::string FormatFloat(float v) { return FormatShortest(v); }

}  // namespace engine::json
