/*
 * Keeps the toggle's state, image and listeners in step: a click goes through ToggleValue to
 * SetIsOn, which stores, redraws and then notifies.
 */
#include "toolkit/u_toggle_button.h"

#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"

namespace toolkit {

PA_DEFINE_TYPE(UToggleButton, "UToggleButton", "toolkit.UToggleButton") {
    b.Field("button", &UToggleButton::button);
    b.Field("targetImage", &UToggleButton::targetImage);
    b.Field("onSprite", &UToggleButton::onSprite);
    b.Field("offSprite", &UToggleButton::offSprite);
    b.Field("onValueChangedEvent", &UToggleButton::onValueChangedEvent);
    b.Method("ToggleValue", &UToggleButton::ToggleValue);
}

// Draws the current state without raising the change event.
void UToggleButton::Start() {
    if (button) button->onClick.AddListener(this, &UToggleButton::ToggleValue);
    UpdateUI();
}

// The event comes last, so listeners that call IsOn or look at the image find the new state.
void UToggleButton::SetIsOn(bool value) {
    _isOn = value;
    UpdateUI();
    onValueChangedEvent.Invoke(value);
}

void UToggleButton::UpdateUI() {
    if (targetImage) targetImage->sprite = _isOn ? onSprite : offSprite;
}

}  // namespace toolkit
