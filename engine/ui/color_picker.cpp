/*
 * Maps a pointer position on the rect to saturation and value, joins them with the stored hue and
 * passes the colour through Set, which clamps it, updates the preview and notifies. RGB cannot
 * carry a hue for greys, so the hue is stored beside the colour and written back after Set.
 */
#include "engine/ui/color_picker.h"

#include <cmath>

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

PA_DEFINE_TYPE(ColorPicker, "ColorPicker", "engine.ColorPicker") { ColorPicker::Describe(b); }

void ColorPicker::Describe(TypeBuilder<ColorPicker>& b) {
    b.Field("color", &ColorPicker::color_);
    b.Field("preview", &ColorPicker::preview);
    b.Field("onColorChanged", &ColorPicker::onColorChanged);
    b.Method("SetHue", &ColorPicker::SetHue);
}

void ColorPicker::Set(Color c, bool notify) {
    if (std::isnan(c.r) || std::isnan(c.g) || std::isnan(c.b) || std::isnan(c.a)) return;
    c = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    // A grey has saturation 0 and no hue of its own, so the former hue stays. This precedes the
    // equality test, so setting the same colour still refreshes the hue.
    if (s > 0) hue_ = h;
    if (c == color_) return;
    color_ = c;
    if (Graphic* g = preview.Get()) g->color = color_;
    if (notify) onColorChanged.Invoke(color_);
}

void ColorPicker::SetHue(float hue) {
    if (std::isnan(hue)) return;
    float h, s, v;
    Color::RGBToHSV(color_, h, s, v);
    hue_ = Mathf::Repeat(hue, 1.0f);
    Color c = Color::HSVToRGB(hue_, s, v);
    c.a = color_.a;
    Set(c, true);
    // Set derives the hue again from RGB, with rounding, so the asked one is restored; 1.25 is
    // kept as 0.25.
    hue_ = Mathf::Repeat(hue, 1.0f);
}

void ColorPicker::OnEnable() {
    Selectable::OnEnable();
    if (Graphic* g = preview.Get()) g->color = color_;
}

void ColorPicker::PickAt(const PointerEventData& e) {
    if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, e.position,
                                                                         EventCamera(), local))
        return;
    Rect r = rt->rect();
    if (!(r.width > 0) || !(r.height > 0)) return;
    // Clamping holds a drag outside the rect at its edge. With r.x -100 and width 200, a local x
    // of 50 gives saturation 0.75.
    float s = Mathf::Clamp01((local.x - r.x) / r.width);
    float v = Mathf::Clamp01((local.y - r.y) / r.height);
    float hue = hue_;
    Color c = Color::HSVToRGB(hue, s, v);
    c.a = color_.a;
    Set(c, true);
    hue_ = hue;
}

void ColorPicker::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    PickAt(e);
}

void ColorPicker::OnDrag(PointerEventData& e) { PickAt(e); }

}  // namespace engine
