#pragma once
// Text laid out into glyph quads from TTF fonts (DejaVu by default). Shared by
// UI text and world text meshes.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/draw_list.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct TextStyle {
    std::string font = "DejaVuSans";  // a font name; unknown names fall back
    int fontSize = 14;                // pixels
    FontStyle style = FontStyle::Normal;
    Color color{0, 0, 0, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;             // <color=#RRGGBB[AA]>...</color>
    bool wrap = true;
    float lineSpacing = 1.0f;
};

// The size the text takes, in pixels, when laid out to the given width
// (<= 0: unbounded).
Vector2 MeasureText(const std::string& text, const TextStyle& style, float width = 0);

// Appends the glyph quads of `text` laid out in `rect` (pixels, y up), each
// vertex mapped through `toWorld` (pixels to the item's space).
void AppendText(DrawItem& item, const std::string& text, const TextStyle& style, const Rect& rect,
                const Matrix4x4& toWorld);

}  // namespace engine
