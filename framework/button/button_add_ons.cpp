/*
 * Connects Buttons to their surroundings by subscribing to their events in Awake and removing the
 * stored tokens in OnDestroy, or by polling each frame. Events flow outwards through the action
 * triggers, the UI bridge and the click logger. Requests flow inwards from the hub, which combines
 * the state of several input buttons, and from the key controller, which reads named inputs. The
 * animation guard stands apart: it works on a UI button and its animator, with no Button involved.
 */
#include "framework/button/button_add_ons.h"

#include "engine/anim/animator.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "framework/input/input_mapping.h"

namespace UniButton {

PA_DEFINE_TYPE(ButtonActionTrigger, "UniButton.ButtonActionTrigger", "UniButton.ButtonActionTrigger") {
    b.Field("button", &ButtonActionTrigger::button);
    b.Field("onEvent", &ButtonActionTrigger::onEvent);
}
// The trigger subclasses register no fields of their own; they differ only in the event that
// Source returns.
PA_DEFINE_TYPE(ButtonActionTrigger_OnClick, "UniButton.ButtonActionTrigger_OnClick",
               "UniButton.ButtonActionTrigger_OnClick") {}
PA_DEFINE_TYPE(ButtonActionTrigger_OnDown, "UniButton.ButtonActionTrigger_OnDown",
               "UniButton.ButtonActionTrigger_OnDown") {}
PA_DEFINE_TYPE(ButtonActionTrigger_OnHold, "UniButton.ButtonActionTrigger_OnHold",
               "UniButton.ButtonActionTrigger_OnHold") {}
PA_DEFINE_TYPE(ButtonActionTrigger_OnUp, "UniButton.ButtonActionTrigger_OnUp", "UniButton.ButtonActionTrigger_OnUp") {}
PA_DEFINE_TYPE(ControlUIButtonWithUniButton, "UniButton.ControlUIButtonWithUniButton",
               "UniButton.ControlUIButtonWithUniButton") {
    b.Field("button", &ControlUIButtonWithUniButton::button);
    b.Field("uiButton", &ControlUIButtonWithUniButton::uiButton);
}
PA_DEFINE_TYPE(ButtonHubController, "UniButton.ButtonHubController", "UniButton.ButtonHubController") {
    b.Field("controlledButton", &ButtonHubController::controlledButton);
    b.Field("inputButtons", &ButtonHubController::inputButtons);
}
PA_DEFINE_TYPE(KeyButtonController, "UniButton.KeyButtonController", "UniButton.KeyButtonController") {
    b.Field("controlledButton", &KeyButtonController::controlledButton);
    b.Field("keys", &KeyButtonController::keys);
    b.Method("Cancel", &KeyButtonController::Cancel);
}
PA_DEFINE_TYPE(uniButton_Debug_OnClick, "UniButton.uniButton_Debug_OnClick", "UniButton.uniButton_Debug_OnClick") {}
PA_DEFINE_TYPE(EnforceDeactivateStateWhenButtonNotInteractable,
               "UniButton.EnforceDeactivateStateWhenButtonNotInteractable",
               "UniButton.EnforceDeactivateStateWhenButtonNotInteractable") {
    b.Field("uiButton", &EnforceDeactivateStateWhenButtonNotInteractable::uiButton);
}

// --- action triggers

void ButtonActionTrigger::Awake() {
    // Source picks the event to follow. The base class returns null, so a plain
    // ButtonActionTrigger subscribes to nothing.
    if (Button* b = button.Get())
        if (engine::Event<>* e = Source(*b)) {
            token_ = e->Add(this, &ButtonActionTrigger::Fire);
            // The public button handle may be pointed elsewhere later; this copy keeps the token
            // paired with the button that issued it.
            subscribed_ = button;
        }
}

void ButtonActionTrigger::OnDestroy() {
    if (Button* b = subscribed_.Get())
        if (engine::Event<>* e = Source(*b)) e->Remove(token_);
}

// --- UI bridge

void ControlUIButtonWithUniButton::Awake() {
    Button* b = button.Get();
    if (!b) return;
    down_ = b->onDown.Add(this, &ControlUIButtonWithUniButton::OnDown);
    up_ = b->onUp.Add(this, &ControlUIButtonWithUniButton::OnUp);
    click_ = b->onClick.Add(this, &ControlUIButtonWithUniButton::OnClick);
    subscribed_ = button;
}

void ControlUIButtonWithUniButton::OnDestroy() {
    // Uses the button recorded in Awake, as the tokens are valid only for its events. If Awake
    // found no button, the handle is empty and nothing is removed.
    if (Button* b = subscribed_.Get()) {
        b->onDown.Remove(down_);
        b->onUp.Remove(up_);
        b->onClick.Remove(click_);
    }
}

void ControlUIButtonWithUniButton::OnDown() {
    if (engine::Button* ui = uiButton.Get()) {
        // The UI button gets an enter before the down, as a real pointer would have to be over it
        // before pressing.
        ui->OnPointerEnter(eventData_);
        ui->OnPointerDown(eventData_);
    }
}
void ControlUIButtonWithUniButton::OnUp() {
    if (engine::Button* ui = uiButton.Get()) ui->OnPointerUp(eventData_);
}
void ControlUIButtonWithUniButton::OnClick() {
    if (engine::Button* ui = uiButton.Get()) ui->OnPointerClick(eventData_);
}

// --- hub

void ButtonHubController::Awake() {
    // Following onEnable lets the controlled button catch up with input changes that were skipped
    // while it was disabled.
    if (Button* c = controlledButton.Get()) enableToken_ = c->onEnable.Add(this, &ButtonHubController::OnControlledEnable);
    // Takes over inputs that are already down, since their state changes came before the
    // subscriptions below.
    UpdateState(false);
    // Each token is stored with its own button's handle, so later edits to inputButtons do not
    // affect the removal.
    for (auto& h : inputButtons)
        if (Button* b = h.Get()) inputTokens_.emplace_back(h, b->onStateChange.Add(this, &ButtonHubController::OnInputStateChange));
}

void ButtonHubController::OnDestroy() {
    for (auto& [h, token] : inputTokens_)
        if (Button* b = h.Get()) b->onStateChange.Remove(token);
    inputTokens_.clear();
    if (Button* c = controlledButton.Get()) c->onEnable.Remove(enableToken_);
}

// True when the controlled button is gone, or when it or this hub is not active and enabled; input
// changes are then ignored.
bool ButtonHubController::Deactivated() const {
    Button* c = controlledButton.Get();
    return !c || !c->isActiveAndEnabled() || !isActiveAndEnabled();
}

void ButtonHubController::OnInputStateChange(Button*, bool canceled) {
    if (!Deactivated()) UpdateState(canceled);
}

// Recounts the inputs on every call instead of tracking changes. With inputs A and B both down,
// releasing A leaves any true and the controlled button stays down; releasing B then lets it go.
// The canceled flag of that last change decides between Cancel, which raises no click, and
// Release.
void ButtonHubController::UpdateState(bool canceled) {
    Button* c = controlledButton.Get();
    if (!c) return;
    bool any = false;
    for (auto& h : inputButtons)
        if (Button* b = h.Get(); b && b->Pressed()) any = true;
    if (!c->Pressed()) {
        if (any) c->Press();
    } else if (!any) {
        if (canceled) c->Cancel();
        else c->Release();  // a toggle button stays down
    }
}

// --- named input keys

void KeyButtonController::OnEnable() { buttonEnabled = true; }

void KeyButtonController::OnDisable() { Cancel(); }

// Clearing buttonEnabled makes the next Update compare afresh and set it again if the button is
// enabled.
void KeyButtonController::Cancel() {
    if (Button* b = controlledButton.Get()) b->Cancel();
    buttonEnabled = false;
}

void KeyButtonController::Update() {
    Button* b = controlledButton.Get();
    if (!b) return;
    // buttonEnabled remembers the enabled state last seen, so the cancel runs once, on the change
    // to disabled, and not on every frame.
    const bool enabledNow = b->enabled();
    if (enabledNow != buttonEnabled) {
        if (!enabledNow) {
            Cancel();
            return;
        }
        buttonEnabled = true;
    }
    // A press needs GetButtonDown from one key, and the first match ends the frame's work. A
    // release needs GetButton to be false for all keys, so changing from one held key to another
    // without a gap keeps the button down.
    if (!b->Pressed()) {
        for (const std::string& k : keys)
            if (UniInput::InputManager::GetButtonDown(k)) {
                b->Press();
                return;
            }
    } else {
        for (const std::string& k : keys)
            if (UniInput::InputManager::GetButton(k)) return;
        b->Release();
    }
}

// --- click logger

void uniButton_Debug_OnClick::Awake() {
    // The handle found here is kept for OnDestroy, so the token is removed from the same button.
    button_ = engine::Handle<Button>(GetComponent<Button>());
    if (Button* b = button_.Get()) token_ = b->onClick.Add(this, &uniButton_Debug_OnClick::OnClick);
}

void uniButton_Debug_OnClick::OnDestroy() {
    if (Button* b = button_.Get()) b->onClick.Remove(token_);
}

void uniButton_Debug_OnClick::OnClick() { engine::Log::Info("On Click : " + ToString()); }

// --- UI animation guard

void EnforceDeactivateStateWhenButtonNotInteractable::LateUpdate() {
    engine::Button* ui = uiButton.Get();
    if (!ui) return;
    engine::Animator* animator = ui->GetComponent<engine::Animator>();
    if (!animator) return;
    // The state is read once, before any trigger is set, so both branches judge the same snapshot.
    engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    if (ui->interactable()) {
        if (!state.IsName(ui->animationTriggers.normalTrigger)) animator->Update(0);
    } else if (!state.IsName(ui->animationTriggers.disabledTrigger)) {
        animator->SetTrigger(ui->animationTriggers.disabledTrigger);
        // A zero time step lets the animator act on the trigger now without moving the animation
        // forward in time.
        animator->Update(0);
    }
}

}  // namespace UniButton
