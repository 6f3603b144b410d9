/*
 * Declares widgets that hold each other by handle, so each of them tolerates a missing partner. A
 * concrete button derives from one of the two bases and overrides a single operation, while the
 * menu and popup classes own the open state that the buttons change. The star classes form a loop:
 * a tapped button reports its star to the row, and the row sets every star through that star's
 * button.
 */
#pragma once
// The snake's small screen widgets: button and toggle bases that route a UI
// event to an overridable operation, the continue button, the options menu
// and the in-game rate popup with its five stars.
#include <string>
#include <vector>

#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "framework/activation/activator.h"

namespace snake {

// A derived class that overrides Awake or OnDestroy must call this one, or the click is not
// connected or released; OnAwake and OnAwakeEnd are there for extra work.
class MenuButton : public engine::Component {
    PA_TYPE(MenuButton, engine::Component)
  public:
    engine::Handle<engine::Button> button;
    virtual void OnClick() {}
    void Awake() override;
    void OnDestroy() override;

  protected:
    virtual void OnAwake() {}
    virtual void OnAwakeEnd() {}

  private:
    bool awaken_ = false;
    // Listener id from the button; -1 means none was added.
    int token_ = -1;
};

// The same scheme for a Toggle, whose new value is handed to OnValueChange.
class ToggleButton : public engine::Component {
    PA_TYPE(ToggleButton, engine::Component)
  public:
    engine::Handle<engine::Toggle> button;
    engine::Toggle* Button() const { return button.Get(); }
    virtual void OnValueChange(bool) {}
    void Awake() override;
    void OnDestroy() override;

  protected:
    virtual void OnAwake() {}

  private:
    int token_ = -1;
};

class ContinueButton : public MenuButton {
    PA_TYPE(ContinueButton, MenuButton)
  public:
    void OnClick() override;
};

class OptionsMenu : public engine::Component {
    PA_TYPE(OptionsMenu, engine::Component)
  public:
    engine::Handle<UniActivation::Activator> activator;
    bool open = false;
    void SetOpen(bool value);
    // Acts only on a change, whereas SetOpen and ToggleOpen always write to the activator.
    void Open(bool value) {
        if (value != open) SetOpen(value);
    }
    void Open() { Open(true); }
    void Close() { Open(false); }
    void ToggleOpen() { SetOpen(!open); }
    // The menu is closed each time it appears, whatever state it was left in.
    void OnEnable() override { SetOpen(false); }
    void OnDisable() override {
        if (open) SetOpen(false);
    }
};

class OpenOptionsMenu : public MenuButton {
    PA_TYPE(OpenOptionsMenu, MenuButton)
  public:
    engine::Handle<OptionsMenu> optionsMenu;
    void OnClick() override;
};

class RatePopUp : public engine::Component {
    PA_TYPE(RatePopUp, engine::Component)
  public:
    engine::Handle<UniActivation::Activator> activator;
    bool IsOpen() const { return open_; }
    // Sets the state without comparing it to the old one, and marks the popup as awake so that
    // Awake leaves it alone.
    void _Open(bool open);
    void Open() {
        if (!open_) _Open(true);
    }
    // Closes without telling the rate manager; RateEnd does both.
    void Close() { _Open(false); }
    void RateEnd();
    void Awake() override;
    // A popup hidden from outside counts as closed, so the next request to rate can open it again.
    void OnDisable() override { _Open(false); }

  private:
    // Also set by _Open, so it can be true before Awake has run.
    bool awaken_ = false;
    bool open_ = false;
};

// Links the static rate request to one popup. It listens from Start to OnDestroy, and a request
// while the popup is open changes nothing.
class OpenRatePopUp : public engine::Component {
    PA_TYPE(OpenRatePopUp, engine::Component)
  public:
    engine::Handle<RatePopUp> popUp;
    void OnAskToRate();
    void Start() override;
    void OnDestroy() override;
};

// A close button that ignores clicks until it has been enabled for canCloseDelay seconds.
class CloseRatePopUp : public MenuButton {
    PA_TYPE(CloseRatePopUp, MenuButton)
  public:
    engine::Handle<RatePopUp> popUp;
    float canCloseDelay = 2;
    float elapsedTimeSinceEnable = 0;
    bool canClose = false;
    void OnClick() override;
    void OnEnable() override;
    void Update() override;
};

// Stars and Star hold handles to each other, so one of the names has to be known before its
// definition.
class Star;

class Stars : public engine::Component {
    PA_TYPE(Stars, engine::Component)
  public:
    engine::Handle<RatePopUp> popUp;
    // Order matters: Select lights the stars from the front up to the chosen one.
    std::vector<engine::Handle<Star>> stars;
    float rateValidationDelay = 0.5f;
    // Locks the row after the first choice; OnEnable releases it for the next showing.
    bool selected = false;
    // Written by Select and read by RateValidation when the delay is over.
    int selectStarsCount = 0;
    void Select(Star* starToSelect);
    void RateValidation();
    void OnEnable() override { selected = false; }
};

// Resets its toggle on enable and takes only the switch to on as a choice.
class SelectStarButton : public ToggleButton {
    PA_TYPE(SelectStarButton, ToggleButton)
  public:
    engine::Handle<Star> star;
    void OnValueChange(bool value) override;
    void OnEnable() override;
    void OnDisable() override;
};

// Joins a place in the row to its toggle button and stores no selection of its own.
class Star : public engine::Component {
    PA_TYPE(Star, engine::Component)
  public:
    engine::Handle<Stars> stars;
    engine::Handle<SelectStarButton> selectStarButton;
    bool Selected() const;
    void SetSelected(bool value);
};

// A shop button's idle animation state: fires its trigger after an idle
// time, longer on every later entry than on the first.
class ShopButton_IdleState : public engine::StateMachineBehaviour {
  public:
    float firstIdleDuration = 1;
    float nextIdleDuration = 3;
    std::string idleEndTrigger = "jiggle";
    bool firstIdle = true;
    float remainingTime = 0;
    // With the defaults, the first idle lasts 1 second and each later one 3.
    float IdleDuration() const { return firstIdle ? firstIdleDuration : nextIdleDuration; }
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};

}  // namespace snake
