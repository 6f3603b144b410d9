/*
 * Gathers the text settings into one TextStyle, which is used both for drawing and for measuring,
 * so the two agree on font, size, spacing and tags. Setting the text only stores it; layout
 * happens when a draw item is filled or a preferred size is asked for.
 */
#include "engine/ui/text.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/render/text_enums.h"
#include "engine/ui/rect_transform.h"

namespace engine {

PA_DEFINE_TYPE(Text, "Text", "engine.Text") { Text::Describe(b); }

void Text::Describe(TypeBuilder<Text>& b) {
    b.Field("text", &Text::text_);
    b.Field("font", &Text::font);
    b.Field("fontSize", &Text::fontSize);
    b.Field("fontStyle", &Text::fontStyle);
    b.Field("alignment", &Text::alignment);
    b.Field("supportRichText", &Text::supportRichText);
    b.Field("lineSpacing", &Text::lineSpacing);
    b.Method("text", &Text::set_text);
}

// Starts as a dark grey, about 0.2 in each channel.
Text::Text() { color = {50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f}; }

TextStyle Text::style() const {
    TextStyle s;
    s.font = font;
    // A size of zero or less becomes 1 here, while the field keeps what was set.
    s.fontSize = fontSize > 0 ? fontSize : 1;
    s.style = fontStyle;
    s.color = color;
    s.alignment = alignment;
    s.richText = supportRichText;
    s.lineSpacing = lineSpacing;
    return s;
}

void Text::FillDrawItem(DrawItem& item, const Matrix4x4& toWorld, Color multiply) const {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    TextStyle s = style();
    // Only this copy of the style is tinted, so the component's own colour survives: alpha 0.5
    // times a multiplier alpha of 0.5 draws at 0.25.
    s.color = color * multiply;
    AppendText(item, text_, s, rt->rect(), toWorld);
}

float Text::preferredWidth() const { return MeasureText(text_, style(), 0).x; }

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    // Height depends on the rect's current width, so the width must be settled first; without a
    // rect, 0 is passed, as for the width.
    return MeasureText(text_, style(), rt ? rt->rect().width : 0).y;
}

}  // namespace engine
