/*
 * Keeps a value and a handle size, both within 0 to 1, and turns them into the handle's anchors
 * along one axis. A press or drag runs the other way: the pointer's screen position becomes a
 * point in the track, then a value, and goes through the same setter as a change from code. Both
 * directions must treat size and reversal alike, or the handle would jump away from the pointer.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

PA_DEFINE_TYPE(Scrollbar, "Scrollbar", "engine.Scrollbar") { Scrollbar::Describe(b); }

// The fields bind the members themselves, with no clamping or event; the two methods bind the
// setters.
void Scrollbar::Describe(TypeBuilder<Scrollbar>& b) {
    b.Field("value", &Scrollbar::value_);
    b.Field("size", &Scrollbar::size_);
    b.Field("direction", &Scrollbar::direction);
    b.Field("handleRect", &Scrollbar::handleRect);
    b.Field("onValueChanged", &Scrollbar::onValueChanged);
    b.Method("value", &Scrollbar::set_value);
    b.Method("size", &Scrollbar::set_size);
}

void Scrollbar::Set(float v, bool notify) {
    // NaN compares unequal to everything, so it would pass the equality test below and be stored.
    if (std::isnan(v)) return;
    float next = Mathf::Clamp01(v);
    if (next == value_) return;
    // Stored before the event, so a listener that reads value() sees the new one, and one that
    // sets it again stops at the equality test.
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

// Raises no event, since value_ stays as it was; the handle may still move. At value 1, going from
// size 0.2 to 0.5 shifts its start from 0.8 to 0.5.
void Scrollbar::set_size(float v) {
    if (std::isnan(v)) return;
    size_ = Mathf::Clamp01(v);
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // The bound fields can hold unclamped numbers, so both are brought into range before they are
    // drawn, without an event.
    value_ = std::isnan(value_) ? 0.0f : Mathf::Clamp01(value_);
    size_ = std::isnan(size_) ? 0.0f : Mathf::Clamp01(size_);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    int axis =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0
                                                                                               : 1;
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // The handle travels only over the track it does not cover: value 0.5 with size 0.2 starts at
    // 0.4 and ends at 0.6.
    float start = value_ * (1.0f - size_);
    // Mirrors the whole handle, not just its start: value 0 with size 0.2 starts at 0.8 and ends
    // at 1.
    if (reversed) start = 1.0f - size_ - start;
    Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
    mn[axis] = start;
    mx[axis] = start + size_;
    handle->set_anchorMin(mn);
    handle->set_anchorMax(mx);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
    RectTransform* handle = handleRect.Get();
    GameObject* parent = handle ? handle->gameObject()->parent() : nullptr;
    // Anchors are fractions of the parent's rect, so the pointer is measured there; its own rect
    // serves when there is no handle or the handle has no parent.
    RectTransform* track =
        parent ? parent->GetComponent<RectTransform>() : GetComponent<RectTransform>();
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position, EventCamera(),
                                                                  local))
        return;
    Rect r = track->rect();
    int axis =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0
                                                                                               : 1;
    float length = axis == 0 ? r.width : r.height;
    float room = length * (1.0f - size_);
    // A handle that fills the track has nowhere to go, and dividing by zero room is avoided;
    // written this way, the test also stops NaN.
    if (!(room > 0)) return;
    // The pointer holds the handle's middle.
    float along = local[axis] - (axis == 0 ? r.x : r.y) - length * size_ * 0.5f;
    // On a track 200 long with size 0.2, room is 160; a pointer 100 from the start gives along 80
    // and value 0.5.
    float v = Mathf::Clamp01(along / room);
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    set_value(reversed ? 1.0f - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == InputButton::Left && IsActive() && IsInteractable()) UpdateDrag(e);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button == InputButton::Left && IsActive() && IsInteractable()) UpdateDrag(e);
}

}  // namespace engine
