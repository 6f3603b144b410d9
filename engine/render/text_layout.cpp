/*
 * Turns a string into styled characters, breaks them into lines and appends one textured quad per
 * visible glyph to a DrawItem. MeasureText and AppendText parse and break text the same way, so
 * for equal style and width the measured size fits what is drawn. Breaking asks the font for every
 * glyph's advance, and AppendText reads the atlas only after that. Positions are in pixels with y
 * up until toWorld maps each vertex.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/render/font_cache.h"
#include "engine/render/rich_text.h"

namespace engine {

namespace {

struct Line {
    std::vector<StyledChar> chars;
    float width = 0;
};

float Advance(FontFace& face, char32_t cp) { return static_cast<float>(face.Glyph(cp).advance); }

// Breaks at newlines, and at spaces when a line would pass `width`; a word
// longer than the width breaks between characters.
std::vector<Line> BreakLines(FontFace& face, const std::vector<StyledChar>& chars, float width,
                             bool wrap) {
    // Starting with one line means empty input still yields a line, and a trailing newline yields
    // an empty last one: "a\n" gives two.
    std::vector<Line> lines(1);
    bool bounded = wrap && width > 0;
    size_t lastSpace = std::string::npos;  // index in the current line
    for (const StyledChar& c : chars) {
        if (c.codepoint == U'\n') {
            lines.emplace_back();
            lastSpace = std::string::npos;
            continue;
        }
        Line* line = &lines.back();
        float adv = Advance(face, c.codepoint);
        // A space never starts a new line, so it may hang past the width and still counts in
        // line->width. The empty check lets a glyph wider than the whole width stay on its line
        // instead of leaving a blank one before it.
        if (bounded && line->width + adv > width && !line->chars.empty() && c.codepoint != U' ') {
            // With width 50 and every advance 10, "aaa bbb" breaks at the second b: the line is
            // cut back to "aaa" (30), the first b moves to the new line (10) and the second b
            // joins it (20). The space at the break lands on neither line. With no space to break
            // at, the full line stays and the new one starts empty.
            Line next;
            if (lastSpace != std::string::npos) {
                // Carry the word after the last space onto the new line.
                next.chars.assign(line->chars.begin() + static_cast<long>(lastSpace) + 1,
                                  line->chars.end());
                line->chars.resize(lastSpace);
            }
            // Both widths are summed again because characters have moved or been dropped;
            // alignment later depends on them.
            line->width = 0;
            for (auto& k : line->chars) line->width += Advance(face, k.codepoint);
            for (auto& k : next.chars) next.width += Advance(face, k.codepoint);
            lines.push_back(std::move(next));
            // push_back may reallocate the vector, so the old pointer can't be used past this
            // point.
            line = &lines.back();
            lastSpace = std::string::npos;
        }
        // Taken before the push, size() is the index the space is about to get.
        if (c.codepoint == U' ') lastSpace = line->chars.size();
        line->chars.push_back(c);
        line->width += adv;
    }
    return lines;
}

// Column and Row rely on TextAnchor listing three columns per row, top row first: LowerCenter is
// 7, so column 1 and row 2. Reordering the enum breaks them.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

float LineHeight(const FontFace& face, const TextStyle& style) {
    return static_cast<float>(face.lineSkip()) * (style.lineSpacing > 0 ? style.lineSpacing : 1.0f);
}

// The last line takes the font's height rather than a full line step: 3 lines with a step of 16
// and a height of 15 take 2 * 16 + 15 = 47. Without the zero check, lines - 1 would wrap round to
// a huge number.
float TotalHeight(const FontFace& face, const TextStyle& style, size_t lines) {
    if (lines == 0) return 0;
    return LineHeight(face, style) * static_cast<float>(lines - 1) +
           static_cast<float>(face.height());
}

}  // namespace

Vector2 MeasureText(const std::string& text, const TextStyle& style, float width) {
    FontFace* face = FontFace::Get(style.font, style.fontSize, style.style);
    if (!face || text.empty()) return {};
    auto lines =
        BreakLines(*face, ParseRichText(text, style.color, style.richText), width, style.wrap);
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    return {w, TotalHeight(*face, style, lines.size())};
}

void AppendText(DrawItem& item, const std::string& text, const TextStyle& style, const Rect& rect,
                const Matrix4x4& toWorld) {
    if (text.empty()) return;
    FontFace* face = FontFace::Get(style.font, style.fontSize, style.style);
    if (!face) return;
    auto lines =
        BreakLines(*face, ParseRichText(text, style.color, style.richText), rect.width, style.wrap);
    // Every glyph is in the atlas now, so the atlas texture is final for this text.
    const TexturePtr& atlas = face->atlas();
    // An item has one texture, so texts can share an item only if they share an atlas. On a
    // mismatch the item is left as it was.
    if (item.texture && item.texture != atlas) {
        Log::Warning("AppendText: the item already carries another texture; text skipped");
        return;
    }
    item.texture = atlas;
    const float aw = static_cast<float>(atlas->width()), ah = static_cast<float>(atlas->height());

    float total = TotalHeight(*face, style, lines.size());
    // The top edge of the block, y up: for a rect from 0 to 100 and a total of 40 it is 100, 70 or
    // 40 for the upper, middle and lower rows. Text taller than the rect runs past it, as nothing
    // is clipped here.
    float top = rect.yMax();
    if (Row(style.alignment) == 1) top = rect.center().y + total / 2;
    if (Row(style.alignment) == 2) top = rect.yMin() + total;
    top = std::round(top);
    const float lineHeight = LineHeight(*face, style);

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = rect.xMin();
        if (Column(style.alignment) == 1) x = rect.center().x - line.width / 2;
        if (Column(style.alignment) == 2) x = rect.xMax() - line.width;
        x = std::round(x);
        // Each line is rounded from the exact multiple, so fractions don't add up: with top 100
        // and a step of 16.5 the lines start at 100, 84 and 67.
        float lineTop = std::round(top - lineHeight * static_cast<float>(li));
        for (const StyledChar& c : line.chars) {
            const GlyphInfo& g = face->Glyph(c.codepoint);
            // A glyph without an atlas image adds no quad, but the pen still moves by its advance
            // below.
            if (g.inAtlas) {
                float x0 = x + static_cast<float>(g.offsetX), x1 = x0 + static_cast<float>(g.width);
                float y1 = lineTop - static_cast<float>(g.offsetY),
                      y0 = y1 - static_cast<float>(g.height);
                float u0 = static_cast<float>(g.atlasX) / aw,
                      u1 = static_cast<float>(g.atlasX + g.width) / aw;
                // Atlas rows count down from the top while v counts up from the bottom: in a
                // 256-high atlas, a glyph at row 64 and 32 high gets v1 = 0.75 and v0 = 0.625.
                float v1 = 1.0f - static_cast<float>(g.atlasY) / ah;
                float v0 = 1.0f - static_cast<float>(g.atlasY + g.height) / ah;
                // Indices are offset by the vertices already in the item, so earlier quads stay
                // valid.
                auto base = static_cast<uint32_t>(item.vertices.size());
                auto vert = [&](float px, float py, float u, float v) {
                    DrawVertex dv;
                    dv.position = toWorld.MultiplyPoint3x4(Vector3(px, py, 0));
                    dv.color = c.color;
                    dv.uv = {u, v};
                    dv.normal = Vector3::back;
                    item.vertices.push_back(dv);
                };
                // Corners go bottom left, top left, top right, bottom right; triangles 0-1-2 and
                // 0-2-3 then both wind clockwise with x right and y up.
                vert(x0, y0, u0, v0);
                vert(x0, y1, u0, v1);
                vert(x1, y1, u1, v1);
                vert(x1, y0, u1, v0);
                for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) item.indices.push_back(base + k);
            }
            x += static_cast<float>(g.advance);
        }
    }
}

}  // namespace engine
