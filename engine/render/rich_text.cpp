/*
 * Walks the text once, pairing each decoded code point with the colour on top of a stack. Colour
 * tags push and pop that stack and produce no characters.
 */
#include "engine/render/rich_text.h"

#include <cctype>

namespace engine {

namespace {

// Needs i inside the string and moves it on by at least one byte, which is what ends the caller's
// loop. A broken sequence uses up one byte, so decoding resumes right behind it.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size())) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For E2 82 AC that is 2, then 0x82, then 0x20AC,
    // the euro sign.
    char32_t cp = extra == 0 ? b0 : (b0 & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool ParseColorValue(std::string v, Color& out) {
    // Only a matching pair of quotes is stripped.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
        float ch[4] = {1, 1, 1, 1};
        // "#FF8000" fills 1, 128/255 and 0, and alpha stays 1 unless two more digits follow.
        for (size_t k = 0; k + 1 < v.size(); k += 2) {
            int hi = Hex(v[k + 1]), lo = Hex(v[k + 2]);
            if (hi < 0 || lo < 0) return false;
            ch[k / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    static const std::pair<const char*, Color> named[] = {
        {"red", Color::red},     {"green", Color::green}, {"blue", Color::blue},
        {"white", Color::white}, {"black", Color::black}, {"yellow", Color::yellow},
    };
    for (auto& [name, c] : named)
        if (v == name) {
            out = c;
            return true;
        }
    return false;
}

}  // namespace

std::vector<StyledChar> ParseRichText(const std::string& text, Color base, bool rich) {
    std::vector<StyledChar> out;
    // The base colour is never popped, so back() is valid even after surplus closing tags.
    std::vector<Color> stack{base};
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                Color c;
                if (tag.rfind("color=", 0) == 0 && ParseColorValue(tag.substr(6), c)) {
                    // Scaling by the base alpha lets tagged text fade along with the rest.
                    c.a *= base.a;
                    stack.push_back(c);
                    i = close + 1;
                    continue;
                }
                if (tag == "/color") {
                    if (stack.size() > 1) stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown or unclosed tag yields just its '<' here and scanning goes on behind it, so
        // "<<color=red>x" gives a plain '<' and a red x.
        char32_t cp = DecodeUtf8(text, i);
        // Dropped so that "\r\n" counts as one line break.
        if (cp == U'\r') continue;
        out.push_back({cp, stack.back()});
    }
    return out;
}

}  // namespace engine
