#pragma once
// A handle of `size` (0..1 of the track) at `value` (0..1); dragging moves it.
// Changes raise onValueChanged, from code too, only when the value changes.
#include "engine/core/events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    PA_TYPE(Scrollbar, Selectable)
  public:
    static void Describe(TypeBuilder<Scrollbar>& b);

    SerialEvent<float> onValueChanged;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    float value() const { return value_; }
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void set_size(float v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override {
        eventData.useDragThreshold = false;
    }
    void OnEnable() override;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    float value_ = 0.0f;
    float size_ = 0.2f;
};

}  // namespace engine
