/*
 * Draws a block of text in world space, placed around the object's origin. Style() turns the
 * fields into a TextStyle, BlockRect() measures the text with it and places the block in font
 * pixels, and UnitsPerPixel() scales that to local units. bounds() and BuildItems() both go
 * through these three, so a change to the layout must keep reaching both or the bounds will no
 * longer enclose the drawn text.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/render/text_enums.h"

namespace engine {

// Must stand above the type definition below, which registers a field of this enum.
template <>
struct EnumNames<TextAlignment> {
    static const std::vector<std::pair<const char*, TextAlignment>>& Table() {
        static const std::vector<std::pair<const char*, TextAlignment>> t = {
            {"Left", TextAlignment::Left},
            {"Center", TextAlignment::Center},
            {"Right", TextAlignment::Right}};
        return t;
    }
};

PA_DEFINE_TYPE(TextMesh, "TextMesh", "engine.TextMesh") {
    b.Field("text", &TextMesh::text);
    b.Field("color", &TextMesh::color, true);
    b.Field("font", &TextMesh::font);
    b.Field("fontSize", &TextMesh::fontSize);
    b.Field("characterSize", &TextMesh::characterSize);
    b.Field("fontStyle", &TextMesh::fontStyle);
    b.Field("anchor", &TextMesh::anchor);
    b.Field("alignment", &TextMesh::alignment);
    b.Field("lineSpacing", &TextMesh::lineSpacing);
    b.Field("richText", &TextMesh::richText);
}

namespace {
constexpr int kDefaultFontSize = 13;
constexpr float kPixelsPerUnit = 10.0f;
}  // namespace

TextStyle TextMesh::Style() const {
    TextStyle s;
    s.font = font;
    // Zero or less picks the default; larger sizes stop at 512.
    s.fontSize = fontSize > 0 ? std::min(fontSize, 512) : kDefaultFontSize;
    s.style = fontStyle;
    s.color = color;
    s.richText = richText;
    s.wrap = false;
    s.lineSpacing = lineSpacing;
    // Only the column matters here: the rect is exactly as high as the text, so the upper, middle
    // and lower rows would coincide.
    s.alignment = alignment == TextAlignment::Left     ? TextAnchor::UpperLeft
                  : alignment == TextAlignment::Center ? TextAnchor::UpperCenter
                                                       : TextAnchor::UpperRight;
    return s;
}

float TextMesh::UnitsPerPixel() const {
    // Glyphs are rasterised at fontSize pixels; characterSize only scales them.
    return characterSize / kPixelsPerUnit;
}

// x and y are the lower left corner. An 80 x 20 block starts at (0, -20) for UpperLeft and at
// (-40, -10) for MiddleCenter.
Rect TextMesh::BlockRect(const TextStyle& style) const {
    Vector2 sz = MeasureText(text, style);
    int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    float x = col == 0 ? 0 : col == 1 ? -sz.x / 2 : -sz.x;
    float y = row == 0 ? -sz.y : row == 1 ? -sz.y / 2 : 0;
    return Rect(x, y, sz.x, sz.y);
}

Bounds TextMesh::bounds() const {
    if (text.empty() || !transform()) return Renderer::bounds();
    Rect r = BlockRect(Style());
    float u = UnitsPerPixel();
    // The box is flat, with no depth in local z, before the transform is applied.
    Bounds local(Vector3(r.center().x * u, r.center().y * u, 0),
                 Vector3(r.width * u, r.height * u, 0));
    return TransformBounds(local, transform()->localToWorldMatrix());
}

void TextMesh::BuildItems(const Camera&, std::vector<DrawItem>& out) {
    if (text.empty()) return;
    TextStyle style = Style();
    DrawItem item = MakeItem();
    float u = UnitsPerPixel();
    // The scale is on the right, so it acts first: pixels to local units, then local to world.
    Matrix4x4 toWorld = transform()->localToWorldMatrix() * Matrix4x4::Scale({u, u, 1});
    // The tint has to come before AppendText, which hands style.color to the rich text parser.
    style.color = style.color * DrawMaterial().color();
    AppendText(item, text, style, BlockRect(style), toWorld);
    // Text that yields no quads, such as when no font face is found, adds no item.
    if (!item.indices.empty()) out.push_back(std::move(item));
}

}  // namespace engine
