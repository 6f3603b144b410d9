/*
 * Keeps a value inside a range and maps it to a 0 to 1 position, which places the fill and the
 * handle through their anchors. Dragging reverses the mapping, from pointer to position to value,
 * and ends in the same Set as changes from code. Set is where values are checked, clamped, stored,
 * drawn and announced, in that order. Changing the range or the whole-number mode passes the
 * current value through it again.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

template <>
struct EnumNames<SliderDirection> {
    // The table is built once, on first use, and returned by reference; each direction needs its
    // row.
    static const std::vector<std::pair<const char*, SliderDirection>>& Table() {
        static const std::vector<std::pair<const char*, SliderDirection>> t = {
            {"LeftToRight", SliderDirection::LeftToRight},
            {"RightToLeft", SliderDirection::RightToLeft},
            {"BottomToTop", SliderDirection::BottomToTop},
            {"TopToBottom", SliderDirection::TopToBottom}};
        return t;
    }
};

PA_DEFINE_TYPE(Slider, "Slider", "engine.Slider") { Slider::Describe(b); }

// The fields bind the raw members, past the checks in Set; only the method goes through the
// setter.
void Slider::Describe(TypeBuilder<Slider>& b) {
    b.Field("minValue", &Slider::minValue_);
    b.Field("maxValue", &Slider::maxValue_);
    b.Field("wholeNumbers", &Slider::wholeNumbers_);
    b.Field("value", &Slider::value_);
    b.Field("direction", &Slider::direction);
    b.Field("fillRect", &Slider::fillRect);
    b.Field("handleRect", &Slider::handleRect);
    b.Field("onValueChanged", &Slider::onValueChanged);
    b.Method("value", &Slider::set_value);
}

float Slider::ClampValue(float v) const {
    // Ordering the bounds first lets minValue_ be larger than maxValue_, which gives a slider that
    // runs downwards.
    float lo = std::fmin(minValue_, maxValue_), hi = std::fmax(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    // With a range of 0 to 10, 7.6 becomes 8 and 12 becomes 10.
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

// Rounds again on reading, since a value written straight to the field may still have a fraction.
float Slider::value() const { return wholeNumbers_ ? Mathf::Round(value_) : value_; }

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::Warning(Concat("Slider ", ToString(), " ignored a value that is not a number"));
        return;
    }
    float next = ClampValue(v);
    // Compared after clamping: pushing a slider at its maximum further up raises no event.
    if (next == value_) return;
    // Stored and drawn before listeners run, so they see the slider already in its new state.
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(next);
}

void Slider::set_minValue(float v) {
    if (std::isnan(v) || v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
    // Needed even when Set returns early, because the position depends on the range. With value 5
    // in 0 to 10, raising the minimum to 4 keeps the value but moves the position from 0.5 to
    // about 0.17; raising it to 6 also changes the value to 6 and raises the event.
    UpdateVisuals();
}
void Slider::set_maxValue(float v) {
    if (std::isnan(v) || v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::set_wholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    // Switching on turns 2.4 into 2 and raises the event; switching off keeps the value.
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful position and would divide by zero, so it counts as the
    // start.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

// Goes through set_value, so rounding and the event apply: 0.34 of 0 to 10 with whole numbers
// stores 3.
void Slider::set_normalizedValue(float v) { set_value(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Repairs a value loaded into the field without raising an event; NaN falls back to the
    // minimum.
    value_ = ClampValue(std::isnan(value_) ? minValue_ : value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0
                                                                                               : 1;
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
        // The fill stretches from the starting edge: at 0.25 it covers 0 to 0.25, or 0.75 to 1
        // when reversed.
        mn[axis] = reversed ? 1.0f - n : 0.0f;
        mx[axis] = reversed ? 1.0f : n;
        fill->set_anchorMin(mn);
        fill->set_anchorMax(mx);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
        // Both anchors meet at one point, so they set where the handle sits and not how long it
        // is.
        mn[axis] = mx[axis] = reversed ? 1.0f - n : n;
        handle->set_anchorMin(mn);
        handle->set_anchorMax(mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The area the handle (or fill) moves in.
    RectTransform* area = nullptr;
    // The handle's parent is preferred, then the fill's; a parent without a RectTransform leaves
    // area null, so the next candidate is tried.
    for (RectTransform* r : {handleRect.Get(), fillRect.Get()})
        if (!area && r && r->gameObject()->parent())
            area = r->gameObject()->parent()->GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, EventCamera(),
                                                                  local))
        return;
    Rect r = area->rect();
    int axis =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0
                                                                                               : 1;
    float size = axis == 0 ? r.width : r.height;
    if (!(size > 0)) return;
    // The rect's origin is subtracted because local points are relative to the pivot: with x at
    // -100 and width 200, a pointer at -50 gives 0.25.
    float n = Mathf::Clamp01((local[axis] - (axis == 0 ? r.x : r.y)) / size);
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    set_normalizedValue(reversed ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base call comes first, so the pressed state is set before value listeners run. The press
    // itself already moves the value to the pointer.
    Selectable::OnPointerDown(e);
    if (e.button == InputButton::Left && IsActive() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == InputButton::Left && IsActive() && IsInteractable()) UpdateDrag(e);
}

}  // namespace engine
