/*
 * Registers the button with its onClick field and raises that event for left clicks while it is
 * active and interactable.
 */
#include "engine/ui/button.h"

#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(Button, "Button", "engine.Button") { b.Field("onClick", &Button::onClick); }

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
