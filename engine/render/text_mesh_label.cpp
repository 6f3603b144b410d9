/*
 * Draws text inside a box placed by its pivot, in world space. Style() builds the TextStyle,
 * BoxPixels() gives the box in font pixels, filling a missing side from the measured text, and
 * AppendText breaks and aligns the text in that box. bounds() and BuildItems() share both helpers
 * and the same fixed scale, so they describe the same box.
 */
#include "engine/render/text_mesh_label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/render/text_enums.h"

namespace engine {

PA_DEFINE_TYPE(TextMeshLabel, "TextMeshLabel", "engine.TextMeshLabel") {
    b.Field("text", &TextMeshLabel::text);
    b.Field("fontSize", &TextMeshLabel::fontSize, true);
    b.Field("color", &TextMeshLabel::color, true);
    b.Field("font", &TextMeshLabel::font);
    b.Field("fontStyle", &TextMeshLabel::fontStyle);
    b.Field("alignment", &TextMeshLabel::alignment);
    b.Field("size", &TextMeshLabel::size);
    b.Field("pivot", &TextMeshLabel::pivot);
    b.Field("wordWrapping", &TextMeshLabel::wordWrapping);
    b.Field("richText", &TextMeshLabel::richText);
}

namespace {
constexpr float kUnitsPerPixel = 0.1f;  // glyphs are rasterised at fontSize pixels
}

TextStyle TextMeshLabel::Style() const {
    TextStyle s;
    s.font = font;
    // Rounded to whole pixels, halves away from zero: 10.5 gives 11, and 0.3 is raised to 1.
    s.fontSize = std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512);
    s.style = fontStyle;
    s.color = color;
    s.alignment = alignment;
    s.richText = richText;
    // Without a positive width there is nothing to wrap to, so the text's own width becomes the
    // box width.
    s.wrap = wordWrapping && size.x > 0;
    return s;
}

// A size of (5, 0) with text measured 30 pixels high gives a box of 50 x 30; a pivot of (0.5, 0.5)
// puts its lower left corner at (-25, -15).
Rect TextMeshLabel::BoxPixels(const TextStyle& style) const {
    Vector2 box(size.x / kUnitsPerPixel, size.y / kUnitsPerPixel);
    if (size.x <= 0 || size.y <= 0) {
        // The width goes in because wrapping decides the number of lines, and so the height.
        Vector2 measured = MeasureText(text, style, box.x);
        if (size.x <= 0) box.x = measured.x;
        if (size.y <= 0) box.y = measured.y;
    }
    return Rect(-pivot.x * box.x, -pivot.y * box.y, box.x, box.y);
}

Bounds TextMeshLabel::bounds() const {
    // Empty text is not singled out here: a box with a set size keeps its bounds even though
    // BuildItems draws nothing.
    if (!transform()) return Renderer::bounds();
    Rect r = BoxPixels(Style());
    Bounds local(Vector3(r.center().x, r.center().y, 0) * kUnitsPerPixel,
                 Vector3(r.width, r.height, 0) * kUnitsPerPixel);
    return TransformBounds(local, transform()->localToWorldMatrix());
}

void TextMeshLabel::BuildItems(const Camera&, std::vector<DrawItem>& out) {
    if (text.empty()) return;
    TextStyle style = Style();
    // Style() leaves the material's colour out, so it is multiplied in here, before the text is
    // parsed.
    style.color = style.color * DrawMaterial().color();
    DrawItem item = MakeItem();
    Matrix4x4 toWorld =
        transform()->localToWorldMatrix() * Matrix4x4::Scale({kUnitsPerPixel, kUnitsPerPixel, 1});
    AppendText(item, text, style, BoxPixels(style), toWorld);
    if (!item.indices.empty()) out.push_back(std::move(item));
}

}  // namespace engine
