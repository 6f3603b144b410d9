/*
 * Reads JSON text into nlohmann's document model in a single pass, without exceptions or error
 * messages. A recursive-descent reader moves one cursor over the text: the first character of a
 * value picks the method that consumes it, and containers call back for each child, which is built
 * in place inside its parent. Any doubt makes the whole read return false, and the caller gets
 * none, so it can hand the same text to a full parser. For that to work, what is accepted here has
 * to give the same document as that parser would.
 */
#include "engine/data/json_content_reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace engine::json {
namespace {

using Json = nlohmann::json;

// These four are the whitespace characters JSON allows. Others, such as a form feed, end up
// refused.
bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Expects a code point that is no surrogate; String sees to that. The lead byte marks the length
// and each later byte carries six bits: 0xE9 becomes C3 A9, and 0x1F600 becomes F0 9F 98 80.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at p (before end), 0 if none
// (the table of well-formed sequences of the Unicode standard).
size_t Utf8Length(const char* p, const char* end) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(p[k]); };
    const unsigned char lead = at(0);
    size_t length;
    // Narrowing the second byte is enough to rule out bad code points without computing them. E0
    // and F0 raise the lower bound against overlong forms, ED lowers the upper one to keep out
    // surrogates, and F4 lowers it to stay within 0x10FFFF.
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must precede the reads of later bytes, since the lead byte alone may be all that is left.
    if (static_cast<size_t>(end - p) < length) return 0;
    if (at(1) < low || at(1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (at(k) < 0x80 || at(k) > 0xBF) return 0;
    return length;
}

// Holds pointers into the text, which has to outlive it. A method that succeeds leaves p_ just
// past what it consumed. After a failure p_ may stand anywhere and the output may be half filled,
// so the reader and its result are to be dropped, not resumed.
class Reader {
  public:
    Reader(std::string_view text, int maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    bool Document(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Anything but whitespace after the value is refused, so "1 2" does not pass as 1.
        return p_ == end_;
    }

  private:
    const char* p_;
    const char* end_;
    int maxDepth_;
    std::string buffer_;  // a string with escapes, as it is unescaped

    void SkipSpace() {
        while (p_ != end_ && IsSpace(*p_)) ++p_;
    }

    bool Literal(const char* word, size_t length) {
        // The remaining length is compared first, so the view does not reach past the end. What
        // follows the word is left to the caller: in [nullx] the array finds x where it needs a
        // comma or bracket.
        if (static_cast<size_t>(end_ - p_) < length || std::string_view(p_, length) != std::string_view(word, length))
            return false;
        p_ += length;
        return true;
    }

    bool Value(Json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            // Scalars do not count towards depth, and the outermost container is level 1. With a
            // limit of 1, [1] is accepted and [[1]] is refused.
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = Json(std::move(s));
                return true;
            }
            case 't':
                if (!Literal("true", 4)) return false;
                out = true;
                return true;
            case 'f':
                if (!Literal("false", 5)) return false;
                out = false;
                return true;
            case 'n':
                if (!Literal("null", 4)) return false;
                out = nullptr;
                return true;
            // Characters that start no JSON value come here too and are refused for want of a
            // digit.
            default: return Number(out);
        }
    }

    bool Object(Json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++p_;  // {
        out = Json(Json::value_t::object);
        // Children are written straight into the slots of this map, so a finished subtree does not
        // have to be moved into its parent.
        auto& members = out.get_ref<Json::object_t&>();
        SkipSpace();
        // An empty object is recognised before the loop. Inside it a key is required after each
        // comma, which refuses {"a":1,}.
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        std::string key;
        for (;;) {
            if (p_ == end_ || *p_ != '"' || !String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            // A key given twice keeps its last value, as nlohmann's reader does.
            if (!Value(members[key], depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    bool Array(Json& out, int depth) {
        if (depth > maxDepth_) return false;
        ++p_;  // [
        out = Json(Json::value_t::array);
        auto& elements = out.get_ref<Json::array_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            // The slot is added first and filled in place. Reading the child does not touch this
            // vector, so the reference from back() holds until the call returns. In [1,] the
            // closing bracket arrives where a value is due, and Number refuses it.
            elements.emplace_back();
            if (!Value(elements.back(), depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    // At the opening quote; leaves p_ past the closing one.
    bool String(std::string& out) {
        ++p_;
        const char* start = p_;
        // Most strings are plain printable ASCII: taken in one piece.
        while (p_ != end_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.assign(start, p_);
                ++p_;
                return true;
            }
            // Stops on the character without consuming it, so that the slower loop below deals
            // with it.
            if (c == '\\' || c < 0x20 || c >= 0x80) break;
            ++p_;
        }
        // The plain part already scanned is carried over. As a member, the buffer can reuse its
        // storage from one string to the next, which is why the result is copied out and not
        // moved.
        buffer_.assign(start, p_);
        while (p_ != end_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                out = buffer_;
                return true;
            }
            // Raw control characters are not allowed inside JSON strings; they must be written as
            // escapes.
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const size_t length = Utf8Length(p_, end_);
                if (length == 0) return false;
                buffer_.append(p_, length);
                p_ += length;
                continue;
            }
            if (c != '\\') {
                buffer_ += static_cast<char>(c);
                ++p_;
                continue;
            }
            if (++p_ == end_) return false;
            // Steps past the escape letter while reading it, so CodeUnit starts at the first hex
            // digit.
            switch (*p_++) {
                case '"': buffer_ += '"'; break;
                case '\\': buffer_ += '\\'; break;
                case '/': buffer_ += '/'; break;
                case 'b': buffer_ += '\b'; break;
                case 'f': buffer_ += '\f'; break;
                case 'n': buffer_ += '\n'; break;
                case 'r': buffer_ += '\r'; break;
                case 't': buffer_ += '\t'; break;
                case 'u': {
                    uint32_t code;
                    if (!CodeUnit(code)) return false;
                    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low half alone
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        uint32_t low;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!CodeUnit(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(buffer_, code);
                    break;
                }
                default: return false;
            }
        }
        // The text ended before a closing quote.
        return false;
    }

    bool CodeUnit(uint32_t& code) {
        if (end_ - p_ < 4) return false;
        code = 0;
        // Each digit shifts the earlier ones up by four bits, so "00e9" gives 0xE9. The cursor
        // moves once all four are known to be hex digits.
        for (int k = 0; k < 4; ++k) {
            const int digit = HexDigit(p_[k]);
            if (digit < 0) return false;
            code = (code << 4) | static_cast<uint32_t>(digit);
        }
        p_ += 4;
        return true;
    }

    bool Digits() {
        const char* start = p_;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        // False when there was no digit at all, which refuses "-", "1." and "1e".
        return p_ != start;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? : an integer without a
    // fraction or exponent, else a double.
    bool Number(Json& out) {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_) return false;
        // A leading zero stands alone. In "01" the number ends after the 0, and the caller then
        // refuses the 1 as unexpected text.
        if (*p_ == '0') {
            ++p_;
        } else if (!Digits()) {
            return false;
        }
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (!Digits()) return false;
            integral = false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!Digits()) return false;
            integral = false;
        }
        // Negative integers become signed values and the others unsigned, the same types
        // nlohmann's parser picks.
        if (integral && *start == '-') {
            int64_t v;
            const auto [end, ec] = std::from_chars(start, p_, v);
            if (ec != std::errc() || end != p_) return false;  // past 64 bits
            out = Json(static_cast<Json::number_integer_t>(v));
            return true;
        }
        if (integral) {
            uint64_t v;
            const auto [end, ec] = std::from_chars(start, p_, v);
            // An integer beyond 64 bits, such as 18446744073709551616, is declined here and not
            // rounded to a double.
            if (ec != std::errc() || end != p_) return false;
            out = Json(static_cast<Json::number_unsigned_t>(v));
            return true;
        }
        // Correctly rounded, as strtod is in the C locale.
        double v;
        const auto [end, ec] = std::from_chars(start, p_, v);
        // The grammar was checked above, so this catches values a double cannot hold, such as
        // 1e400.
        if (ec != std::errc() || end != p_ || !std::isfinite(v)) return false;
        out = Json(static_cast<Json::number_float_t>(v));
        return true;
    }
};

}  // namespace

std::optional<Json> ReadContentQuickly(std::string_view text, int maxDepth) {
    Json doc;
    Reader reader(text, maxDepth);
    // A partly built document is discarded here, so the caller sees a complete one or none.
    if (!reader.Document(doc)) return std::nullopt;
    return doc;
}

}  // namespace engine::json
