#pragma once
// A colour chosen on its rect: x is saturation, y is value, at the current
// hue (SetHue, e.g. bound to a slider). The colour can be set from code;
// onColorChanged follows every change.
#include "engine/core/events.h"
#include "engine/math/color.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/selectable.h"

namespace engine {

class ColorPicker : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    PA_TYPE(ColorPicker, Selectable)
  public:
    static void Describe(TypeBuilder<ColorPicker>& b);

    SerialEvent<Color> onColorChanged;
    Handle<Graphic> preview;  // shows the current colour

    Color CurrentColor() const { return color_; }
    void set_CurrentColor(Color c) { Set(c, true); }
    void SetHue(float hue);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override {
        eventData.useDragThreshold = false;
    }
    void OnEnable() override;

  private:
    void Set(Color c, bool notify);
    void PickAt(const PointerEventData& e);
    Color color_{1, 1, 1, 1};
    float hue_ = 0.0f;  // kept apart so greys do not lose it
};

}  // namespace engine
