#pragma once
// A button state that input sources press, release and cancel. It turns
// those requests into a fixed order of callbacks (down, up, click, toggle,
// hold, state change), with hold detection and auto-repeat in scaled time.
#include "engine/core/events.h"
#include "engine/core/object.h"

namespace UniButton {

class Button : public engine::Component {
    PA_TYPE(Button, engine::Component)
  public:
    enum class EButtonType { ClickButton = 0, ToggleButton = 1 };

    struct HoldParameters {
        using IsRecord = void;
        float holdDelay = 0.5f;
        float holdDuration = 0;
        bool held = false;
        bool IsHeld() const { return held; }
        template <typename V>
        void Visit(V&& v) {
            v("holdDelay", holdDelay);
        }
    };
    struct RepeatParameters {
        using IsRecord = void;
        bool repeatButton = false;
        float firstRepeatButtonDelay = 0.25f;
        float repeatButtonPeriod = 0.05f;
        float pressedTimeRemainingBeforeNextRepeat = 0;
        bool repeating = false;
        template <typename V>
        void Visit(V&& v) {
            v("repeatButton", repeatButton);
            v("firstRepeatButtonDelay", firstRepeatButtonDelay);
            v("repeatButtonPeriod", repeatButtonPeriod);
        }
    };
    struct CancelParameters {
        using IsRecord = void;
        bool onHold = false;
        bool onDisable = false;
        template <typename V>
        void Visit(V&& v) {
            v("onHold", onHold);
            v("onDisable", onDisable);
        }
    };

    engine::Event<Button*, bool> onStateChange;  // bool: the change was a cancel
    engine::Event<> onEnable;
    engine::Event<bool> onToggle;
    engine::Event<> onDown;
    engine::Event<> onUp;
    engine::Event<> onClick;
    engine::Event<> onHold;

    EButtonType buttonType = EButtonType::ClickButton;
    HoldParameters hold;
    RepeatParameters repeat;
    CancelParameters cancel;

    bool Pressed() const { return pressed_; }
    float PressedTime() const { return pressedTime_; }

    void Press();
    void Release();
    void Cancel();
    void Toggle() { Toggle(!pressed_); }
    void Toggle(bool pressed);
    void Click();

    // One per-frame step with the given scaled frame time; Update calls it.
    void Step(float dt);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void _Press();
    void _Release();
    void _Cancel();
    void Down(bool fromRepeat = false);
    void Up();
    void Hold();
    bool pressed_ = false;
    float pressedTime_ = 0;
};

}  // namespace UniButton
