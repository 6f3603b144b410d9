#pragma once
// An on/off control. Setting isOn (from code or by a click) raises
// onValueChanged at once, and only when the value changes. In a group,
// turning one on turns the others off (each raising its own event).
#include "engine/core/events.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    PA_TYPE(Toggle, Selectable)
  public:
    static void Describe(TypeBuilder<Toggle>& b);

    SerialEvent<bool> onValueChanged;
    Handle<Graphic> graphic;  // shown while on

    bool isOn() const { return isOn_; }
    void set_isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const;
    void set_group(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect();
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace engine
