/*
 * Keeps one pressed flag and turns requests from input sources into event sequences. The public
 * calls check type and state, then go through _Press, _Release or _Cancel, which wrap Down and Up
 * and raise onStateChange last, after the flag has changed. Step advances the hold and repeat
 * timers while the button is down and feeds back into the same paths.
 */
#include "framework/button/button.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {
template <>
struct EnumNames<UniButton::Button::EButtonType> {
    static const std::vector<std::pair<const char*, UniButton::Button::EButtonType>>& Table() {
        static const std::vector<std::pair<const char*, UniButton::Button::EButtonType>> t = {
            {"ClickButton", UniButton::Button::EButtonType::ClickButton},
            {"ToggleButton", UniButton::Button::EButtonType::ToggleButton}};
        return t;
    }
};
}  // namespace engine

namespace UniButton {

PA_DEFINE_TYPE(Button, "UniButton.Button", "UniButton.Button") {
    b.Field("buttonType", &Button::buttonType);
    b.Field("hold", &Button::hold);
    b.Field("repeat", &Button::repeat);
    b.Field("cancel", &Button::cancel);
    b.Method("Press", &Button::Press);
    b.Method("Release", &Button::Release);
    b.Method("Cancel", &Button::Cancel);
    b.Method("Click", &Button::Click);
}

// A toggle button flips on each press; a click button that is already down ignores it, so onDown
// is not raised again.
void Button::Press() {
    if (buttonType == EButtonType::ToggleButton) {
        if (pressed_) _Release();
        else _Press();
    } else if (!pressed_) {
        _Press();
    }
}

// Toggle buttons ignore this, so a source can send press and release pairs without knowing the
// type.
void Button::Release() {
    if (buttonType == EButtonType::ClickButton && pressed_) _Release();
}

void Button::Cancel() {
    if (pressed_) _Cancel();
}

void Button::Toggle(bool pressed) {
    if (pressed) _Press();
    else _Release();
}

void Button::Click() {
    if (buttonType != EButtonType::ToggleButton) onClick.Raise();
}

void Button::_Press() {
    Down();
    onStateChange.Raise(this, false);
}

// onClick comes before Up, while pressed_ is still true.
void Button::_Release() {
    if (buttonType == EButtonType::ClickButton) onClick.Raise();
    Up();
    onStateChange.Raise(this, false);
}

// Unlike _Release this raises no onClick and passes true as the cancel flag.
void Button::_Cancel() {
    Up();
    onStateChange.Raise(this, true);
}

// The repeat period applies only to the re-press of the repeat step itself:
// any other press waits the first delay, even when the last frame repeated.
void Button::Down(bool fromRepeat) {
    pressedTime_ = 0;
    pressed_ = true;
    hold.holdDuration = 0;
    repeat.pressedTimeRemainingBeforeNextRepeat =
        fromRepeat ? repeat.repeatButtonPeriod : repeat.firstRepeatButtonDelay;
    onDown.Raise();
    if (buttonType == EButtonType::ToggleButton) onToggle.Raise(true);
}

void Button::Up() {
    pressed_ = false;
    hold.held = false;
    hold.holdDuration = 0;
    onUp.Raise();
    if (buttonType == EButtonType::ToggleButton) onToggle.Raise(false);
}

void Button::Hold() {
    if (cancel.onHold) {
        Up();
        onStateChange.Raise(this, true);
    }
    onHold.Raise();
}

void Button::Update() { Step(engine::World::Current().time().deltaTime); }

void Button::Step(float dt) {
    if (!pressed_) return;
    pressedTime_ += dt;
    hold.holdDuration += dt;
    if (!hold.held && hold.holdDuration >= hold.holdDelay) {
        hold.held = true;
        Hold();
        // A hold that cancelled the press ends the step: no repeat follows.
        if (!pressed_) return;
    }
    repeat.repeating = false;
    if (repeat.repeatButton) {
        // With a delay of 0.25 and steps of 0.1 the countdown goes 0.15, 0.05, -0.05 and repeats
        // on the third step. Down then sets the full period again, so overshoot is dropped and a
        // step repeats at most once.
        repeat.pressedTimeRemainingBeforeNextRepeat -= dt;
        if (repeat.pressedTimeRemainingBeforeNextRepeat <= 0) {
            repeat.repeating = true;
            // Up, called in here, clears the hold state, so the hold count restarts with each
            // repeat.
            _Release();
            Down(true);
            onStateChange.Raise(this, false);
        }
    }
}

void Button::OnEnable() { onEnable.Raise(); }

void Button::OnDisable() {
    if (cancel.onDisable) Cancel();
}

}  // namespace UniButton
