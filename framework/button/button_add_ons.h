#pragma once
// Components wired to Buttons in scenes: triggers that forward a button's
// callbacks, a bridge to a UI button, a hub merging several buttons into
// one, named input keys pressing a button, a click logger, and a guard that
// keeps a UI button's animation in its disabled state.
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_data.h"
#include "framework/button/button.h"

namespace UniButton {

class ButtonActionTrigger : public engine::Component {
    PA_TYPE(ButtonActionTrigger, engine::Component)
  public:
    engine::Handle<Button> button;
    engine::SerialEvent<> onEvent;
    void Awake() override;
    void OnDestroy() override;

  protected:
    virtual engine::Event<>* Source(Button&) const { return nullptr; }

  private:
    void Fire() { onEvent.Invoke(); }
    int token_ = -1;
    engine::Handle<Button> subscribed_;
};

class ButtonActionTrigger_OnClick : public ButtonActionTrigger {
    PA_TYPE(ButtonActionTrigger_OnClick, ButtonActionTrigger)
  protected:
    engine::Event<>* Source(Button& b) const override { return &b.onClick; }
};
class ButtonActionTrigger_OnDown : public ButtonActionTrigger {
    PA_TYPE(ButtonActionTrigger_OnDown, ButtonActionTrigger)
  protected:
    engine::Event<>* Source(Button& b) const override { return &b.onDown; }
};
class ButtonActionTrigger_OnHold : public ButtonActionTrigger {
    PA_TYPE(ButtonActionTrigger_OnHold, ButtonActionTrigger)
  protected:
    engine::Event<>* Source(Button& b) const override { return &b.onHold; }
};
class ButtonActionTrigger_OnUp : public ButtonActionTrigger {
    PA_TYPE(ButtonActionTrigger_OnUp, ButtonActionTrigger)
  protected:
    engine::Event<>* Source(Button& b) const override { return &b.onUp; }
};

// Drives a UI button's pointer handlers from a Button.
class ControlUIButtonWithUniButton : public engine::Component {
    PA_TYPE(ControlUIButtonWithUniButton, engine::Component)
  public:
    engine::Handle<Button> button;
    engine::Handle<engine::Button> uiButton;
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnDown();
    void OnUp();
    void OnClick();
    engine::PointerEventData eventData_;
    int down_ = -1, up_ = -1, click_ = -1;
    engine::Handle<Button> subscribed_;
};

// The controlled button is down while at least one input button is down.
class ButtonHubController : public engine::Component {
    PA_TYPE(ButtonHubController, engine::Component)
  public:
    engine::Handle<Button> controlledButton;
    std::vector<engine::Handle<Button>> inputButtons;
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnInputStateChange(Button*, bool canceled);
    void OnControlledEnable() { UpdateState(false); }
    void UpdateState(bool canceled);
    bool Deactivated() const;
    std::vector<std::pair<engine::Handle<Button>, int>> inputTokens_;
    int enableToken_ = -1;
};

// Presses its button from named input buttons of the input manager.
class KeyButtonController : public engine::Component {
    PA_TYPE(KeyButtonController, engine::Component)
  public:
    engine::Handle<Button> controlledButton;
    std::vector<std::string> keys;
    bool buttonEnabled = false;
    void Cancel();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

// Logs every click of the Button on its object.
class uniButton_Debug_OnClick : public engine::Component {
    PA_TYPE(uniButton_Debug_OnClick, engine::Component)
  public:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnClick();
    engine::Handle<Button> button_;
    int token_ = -1;
};

// Keeps a UI button's animation in its normal or disabled state as its
// interactable flag says.
class EnforceDeactivateStateWhenButtonNotInteractable : public engine::Component {
    PA_TYPE(EnforceDeactivateStateWhenButtonNotInteractable, engine::Component)
  public:
    engine::Handle<engine::Button> uiButton;
    void LateUpdate() override;
};

}  // namespace UniButton
