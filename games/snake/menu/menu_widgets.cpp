/*
 * Connects UI events to the menus and the rate popup. The two button bases add a listener in Awake
 * and forward it to a virtual method, which the concrete buttons override to act on a component
 * held by handle. The rating path runs from the onAskToRate event to an open popup, then from a
 * tapped star through Stars::Select to a delayed RateValidation, which closes the popup and may
 * pass the rating on. Menus and popup show their state by setting an activator's index, 1 for open
 * and 0 for closed.
 */
#include "games/snake/menu/menu_widgets.h"

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "framework/rate/snake_rate_manager.h"
#include "games/snake/score/continue_manager.h"

namespace snake {

PA_DEFINE_TYPE(MenuButton, "snake.MenuButton", "snake.MenuButton") { b.Method("OnClick", &MenuButton::OnClick); }
PA_DEFINE_TYPE(ToggleButton, "snake.ToggleButton", "snake.ToggleButton") {}
PA_DEFINE_TYPE(ContinueButton, "snake.ContinueButton", "snake.ContinueButton") {}
PA_DEFINE_TYPE(OptionsMenu, "snake.OptionsMenu", "snake.OptionsMenu") {
    b.Field("activator", &OptionsMenu::activator);
    b.Method("ToggleOpen", &OptionsMenu::ToggleOpen);
    b.Method("Close", static_cast<void (OptionsMenu::*)()>(&OptionsMenu::Close));
}
PA_DEFINE_TYPE(OpenOptionsMenu, "snake.OpenOptionsMenu", "snake.OpenOptionsMenu") {
    b.Field("optionsMenu", &OpenOptionsMenu::optionsMenu);
}
PA_DEFINE_TYPE(RatePopUp, "snake.RatePopUp", "snake.RatePopUp") {
    b.Field("activator", &RatePopUp::activator);
    b.Method("RateEnd", &RatePopUp::RateEnd);
}
PA_DEFINE_TYPE(OpenRatePopUp, "snake.OpenRatePopUp", "snake.OpenRatePopUp") { b.Field("popUp", &OpenRatePopUp::popUp); }
PA_DEFINE_TYPE(CloseRatePopUp, "snake.CloseRatePopUp", "snake.CloseRatePopUp") {
    b.Field("popUp", &CloseRatePopUp::popUp);
    b.Field("canCloseDelay", &CloseRatePopUp::canCloseDelay);
}
PA_DEFINE_TYPE(Stars, "snake.Stars", "snake.Stars") {
    b.Field("popUp", &Stars::popUp);
    b.Field("stars", &Stars::stars);
    b.Field("rateValidationDelay", &Stars::rateValidationDelay);
    // Stars::Select schedules this method by its name, so this text and the one in Select must
    // stay the same.
    b.Method("RateValidation", &Stars::RateValidation);
}
PA_DEFINE_TYPE(SelectStarButton, "snake.SelectStarButton", "snake.SelectStarButton") {
    b.Field("star", &SelectStarButton::star);
}
PA_DEFINE_TYPE(Star, "snake.Star", "snake.Star") {
    b.Field("stars", &Star::stars);
    b.Field("selectStarButton", &Star::selectStarButton);
}

// ---- bases

void MenuButton::Awake() {
    // A second Awake would add a second listener, and one click would then run OnClick twice.
    if (awaken_) return;
    awaken_ = true;
    button = engine::Handle<engine::Button>(GetComponent<engine::Button>());
    if (engine::Button* b = button.Get()) {
        // The listener sits in the button, which may outlive this component; the handle turns a
        // late click into nothing.
        engine::Handle<MenuButton> self(this);
        token_ = b->onClick.AddListener([self] {
            if (MenuButton* s = self.Get()) s->OnClick();
        });
    }
    // Runs even when the object has no Button.
    OnAwake();
}

void MenuButton::OnDestroy() {
    // The button may be gone already, and a negative token means no listener was ever added.
    if (engine::Button* b = button.Get(); b && token_ >= 0) b->onClick.RemoveListener(token_);
    if (awaken_) OnAwakeEnd();
}

void ToggleButton::Awake() {
    button = engine::Handle<engine::Toggle>(GetComponent<engine::Toggle>());
    if (engine::Toggle* t = button.Get()) {
        engine::Handle<ToggleButton> self(this);
        // Passes on both directions of the toggle; the override decides whether switching off
        // matters.
        token_ = t->onValueChanged.AddListener([self](bool v) {
            if (ToggleButton* s = self.Get()) s->OnValueChange(v);
        });
    }
    OnAwake();
}

void ToggleButton::OnDestroy() {
    if (engine::Toggle* t = button.Get(); t && token_ >= 0) t->onValueChanged.RemoveListener(token_);
}

// ---- buttons and menus

void ContinueButton::OnClick() {
    if (ContinueManager* c = ContinueManager::Instance()) c->AskForContinue();
}

// Applies the index even if the value is unchanged, which lets OnEnable force the view to closed.
// The flag is kept even without an activator.
void OptionsMenu::SetOpen(bool value) {
    open = value;
    if (UniActivation::Activator* a = activator.Get()) a->SetSelectedIndex(value ? 1 : 0);
}

void OpenOptionsMenu::OnClick() {
    if (OptionsMenu* m = optionsMenu.Get()) m->SetOpen(!m->open);
}

// ---- rate popup

void RatePopUp::Awake() {
    // _Open sets the same flag, so a popup opened before its Awake is not closed again here.
    if (!awaken_) {
        awaken_ = true;
        _Open(false);
    }
}

void RatePopUp::_Open(bool open) {
    awaken_ = true;
    open_ = open;
    if (UniActivation::Activator* a = activator.Get()) a->SetSelectedIndex(open ? 1 : 0);
}

void RatePopUp::RateEnd() {
    // Closed before the manager is told, so whatever reacts to the notification finds IsOpen
    // false.
    _Open(false);
    if (UniRate::SnakeRateManager* rate = UniRate::SnakeRateManager::Instance()) rate->NotifyHandleAskRateEnd();
}

void OpenRatePopUp::Start() { UniRate::SnakeRateManager::onAskToRate.Add(this, &OpenRatePopUp::OnAskToRate); }
// The event is static and outlives this component, so the subscription has to be taken back here.
void OpenRatePopUp::OnDestroy() { UniRate::SnakeRateManager::onAskToRate.Remove(this, &OpenRatePopUp::OnAskToRate); }
void OpenRatePopUp::OnAskToRate() {
    if (RatePopUp* p = popUp.Get(); p && !p->IsOpen()) p->_Open(true);
}

// The wait starts afresh on each enable, so every showing has its own delay.
void CloseRatePopUp::OnEnable() {
    elapsedTimeSinceEnable = 0;
    canClose = false;
}

void CloseRatePopUp::Update() {
    if (canClose) return;
    elapsedTimeSinceEnable += engine::World::Current().time().deltaTime;
    // With the default delay of 2 and frames of 0.5 seconds, the fourth update allows closing; a
    // click after the third is still ignored.
    if (elapsedTimeSinceEnable >= canCloseDelay) canClose = true;
}

void CloseRatePopUp::OnClick() {
    if (!canClose) return;
    if (RatePopUp* p = popUp.Get()) p->RateEnd();
}

void Stars::Select(Star* starToSelect) {
    // Accepts one choice until the next OnEnable. It is set before the loop because switching a
    // star on can come back here through SelectStarButton::OnValueChange.
    if (selected) return;
    selected = true;
    selectStarsCount = 0;
    bool after = false;
    // Lights the row up to and including the chosen star. Tapping the third of five gives on, on,
    // on, off, off and a count of 3. Empty handles are skipped and not counted.
    for (auto& h : stars) {
        Star* s = h.Get();
        if (!s) continue;
        if (!after) {
            s->SetSelected(true);
            ++selectStarsCount;
            if (s == starToSelect) after = true;
        } else {
            s->SetSelected(false);
        }
    }
    // The delay leaves the lit stars on view for a moment before the popup closes.
    engine::World::Current().Invoke(this, "RateValidation", rateValidationDelay);
}

void Stars::RateValidation() {
    if (RatePopUp* p = popUp.Get()) p->RateEnd();
    UniRate::SnakeRateManager* rate = UniRate::SnakeRateManager::Instance();
    // The popup closes for any count, but only a count that reaches the threshold goes on to Rate.
    // If goodPreRating were 4, three stars would just close it.
    if (rate && selectStarsCount >= rate->goodPreRating) rate->Rate();
}

void SelectStarButton::OnValueChange(bool value) {
    // Stars::Select also switches stars off, and that must not count as a choice.
    if (!value) return;
    if (Star* s = star.Get())
        if (Stars* row = s->stars.Get()) row->Select(s);
    // Each star that goes on locks its own toggle, so a tap cannot switch it off again; OnEnable
    // unlocks it.
    if (engine::Toggle* t = Button()) t->set_interactable(false);
}

void SelectStarButton::OnEnable() {
    if (engine::Toggle* t = Button()) {
        // Resets the toggle silently, so that the reset is not reported as a change.
        t->SetIsOnWithoutNotify(false);
        t->set_interactable(true);
    }
}

void SelectStarButton::OnDisable() {
    if (engine::Toggle* t = Button()) t->SetIsOnWithoutNotify(false);
}

// The toggle is the only place where the state is kept; a missing button or toggle reads as not
// selected.
bool Star::Selected() const {
    const SelectStarButton* b = selectStarButton.Get();
    const engine::Toggle* t = b ? b->Button() : nullptr;
    return t && t->isOn();
}

void Star::SetSelected(bool value) {
    if (SelectStarButton* b = selectStarButton.Get())
        if (engine::Toggle* t = b->Button()) t->set_isOn(value);
}

void ShopButton_IdleState::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    // The duration must be read before firstIdle is cleared, or the first entry would get the
    // longer time.
    remainingTime = IdleDuration();
    firstIdle = false;
}

void ShopButton_IdleState::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    remainingTime -= engine::World::Current().time().deltaTime;
    // Only OnStateEnter refills the time, so the trigger is set on every update from here until
    // the state is left.
    if (remainingTime <= 0) animator.SetTrigger(idleEndTrigger);
}

}  // namespace snake
