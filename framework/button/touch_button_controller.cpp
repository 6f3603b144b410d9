/*
 * Drives a button from a finger or mouse button. Each update finds a touch in the zones, counts it
 * as a click, claims it through TouchUsageManager once there are enough clicks, and presses the
 * button. It then follows the position, reports swipes, and ends the touch by releasing or
 * cancelling the button according to the modes. current_ describes the touch being followed,
 * touched_ tells whether one is active, and useCurrentTouch_ tells whether a claim has to be given
 * back. The step runs from Update or is left to a scheduler.
 */
#include "framework/button/touch_button_controller.h"

#include <algorithm>

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "framework/button/touch_scheduling.h"
#include "framework/button/touch_utility.h"

namespace engine {
// Writes one name table per enum. T is declared inside the generated struct, where the arguments
// expand, which is why the entries below can say T:: for whichever enum is named first.
#define PA_UNI_ENUM(E, ...)                                                \
    template <>                                                            \
    struct EnumNames<UniButton::TouchButtonController::E> {                \
        using T = UniButton::TouchButtonController::E;                     \
        static const std::vector<std::pair<const char*, T>>& Table() {     \
            static const std::vector<std::pair<const char*, T>> t = {__VA_ARGS__}; \
            return t;                                                      \
        }                                                                  \
    };
using TBC = UniButton::TouchButtonController;
PA_UNI_ENUM(ETouchStartMode, {"MustTap", T::MustTap}, {"DontNeedToTap", T::DontNeedToTap},
            {"MustTapButDontNeedToOnEnable", T::MustTapButDontNeedToOnEnable},
            {"MustTapButDontNeedToOnStart", T::MustTapButDontNeedToOnStart})
PA_UNI_ENUM(ETouchUsageMode, {"UseTouchExclusively", T::UseTouchExclusively},
            {"DontUseTouchExclusively", T::DontUseTouchExclusively},
            {"CancelOtherTouchOnRelease", T::CancelOtherTouchOnRelease})
PA_UNI_ENUM(ETouchEndMode, {"EndOnRelease", T::EndOnRelease}, {"EndOnSwipe", T::EndOnSwipe},
            {"EndOnSwipeOrOnRelease", T::EndOnSwipeOrOnRelease}, {"EndOnHold", T::EndOnHold})
PA_UNI_ENUM(ETouchCancelationMode, {"CancelWhenReleaseOutOfZone", T::CancelWhenReleaseOutOfZone},
            {"CancelWhenCursorOutOfZone", T::CancelWhenCursorOutOfZone},
            {"CancelWhenSwiped", T::CancelWhenSwiped}, {"NeverCancel", T::NeverCancel})
PA_UNI_ENUM(ETouchTransfertMode, {"SelectAnOtherValidTouchOnTouchEnd", T::SelectAnOtherValidTouchOnTouchEnd},
            {"DontTransfertTouch", T::DontTransfertTouch})
#undef PA_UNI_ENUM
}  // namespace engine

namespace UniButton {

using engine::Vector2;

// Registers the settings and makes CancelTouch reachable by name. The running state, such as the
// current touch and the click count, is not registered.
PA_DEFINE_TYPE(TouchButtonController, "UniButton.TouchButtonController", "UniButton.TouchButtonController") {
    b.Field("touchSortingLayerName", &TouchButtonController::touchSortingLayerName);
    b.Field("touchSortingOrder", &TouchButtonController::touchSortingOrder);
    b.Field("controlledButton", &TouchButtonController::controlledButton);
    b.Field("touchStartMode", &TouchButtonController::touchStartMode);
    b.Field("touchUsageMode", &TouchButtonController::touchUsageMode);
    b.Field("touchEndMode", &TouchButtonController::touchEndMode);
    b.Field("touchCancelationMode", &TouchButtonController::touchCancelationMode);
    b.Field("touchTransfertMode", &TouchButtonController::touchTransfertMode);
    b.Field("swipe", &TouchButtonController::swipe);
    b.Field("hold", &TouchButtonController::hold);
    b.Field("clickCountRules", &TouchButtonController::clickCountRules);
    b.Field("clickFilter", &TouchButtonController::clickFilter);
    b.Field("touchZones", &TouchButtonController::touchZones);
    b.Field("touchZonesExcluded", &TouchButtonController::touchZonesExcluded);
    b.Method("CancelTouch", &TouchButtonController::CancelTouch);
}

float TouchButtonController::FrameTime() const { return engine::World::Current().time().deltaTime; }

// Keeps the name and the ID in step, and tells the scheduler after both have changed. An unchanged
// name returns early and causes no re-sorting.
void TouchButtonController::SetTouchSortingLayerName(const std::string& name) {
    if (name == touchSortingLayerName) return;
    touchSortingLayerName = name;
    touchSortingLayerID_ = TouchLayer::TouchLayerNameToID(name);
    TouchControllerScheduler::OnUpdateSorting(this);
}

void TouchButtonController::SetTouchSortingLayerID(int id) {
    if (id == touchSortingLayerID_) return;
    touchSortingLayerID_ = id;
    touchSortingLayerName = TouchLayer::TouchLayerIDToName(id);
    TouchControllerScheduler::OnUpdateSorting(this);
}

void TouchButtonController::SetTouchSortingOrder(int order) {
    if (order == touchSortingOrder) return;
    touchSortingOrder = order;
    TouchControllerScheduler::OnUpdateSorting(this);
}

void TouchButtonController::Start() {
    // An unnamed layer needs no registry: it is -1 either way.
    touchSortingLayerID_ = touchSortingLayerName.empty() ? -1 : TouchLayer::TouchLayerNameToID(touchSortingLayerName);
    // Comes after the layer ID is resolved, so the ID is already in place when the scheduler
    // receives this controller.
    manageByScheduler_ = TouchControllerScheduler::TryToRegister(this);
    // In this mode a touch already held at start counts as the tap, so the user need not lift and
    // press again.
    if (buttonEnabled_ && touchStartMode == ETouchStartMode::MustTapButDontNeedToOnStart && !touched_)
        if (TryToFindATouchInTheZone()) StartTouchIfEnoughClick();
}

void TouchButtonController::OnEnable() {}

// Skipped when there is neither an enabled state nor a touch, so the button does not get a
// needless Cancel.
void TouchButtonController::OnDisable() {
    if (buttonEnabled_ || touched_) CancelTouch();
}

// Gives back the claim and leaves the scheduler, since both were handed a pointer to this
// controller.
void TouchButtonController::OnDestroy() {
    StopUseTouch();
    if (manageByScheduler_) TouchControllerScheduler::TryToUnregister(this);
}

// Does the step itself if registration failed or the scheduler instance is gone. Otherwise it does
// nothing, so a step driven by the scheduler does not run twice in a frame.
void TouchButtonController::Update() {
    if (!manageByScheduler_ || !TouchControllerScheduler::ms_oInstance) UpdateController();
}

// Without a button the controller counts as enabled and still tracks touches and raises its
// events.
bool TouchButtonController::ControlledButtonEnabled() const {
    if (!controlledButton) return true;
    return controlledButton->enabled();
}

// Runs when the controller goes from disabled to enabled, which includes the update after
// CancelTouch while the button itself stayed enabled. An active touch, such as one from
// ForceStartTouch, is left alone.
void TouchButtonController::OnButtonEnable() {
    if (touchStartMode == ETouchStartMode::MustTapButDontNeedToOnEnable && !touched_)
        if (TryToFindATouchInTheZone()) StartTouchIfEnoughClick();
    buttonEnabled_ = true;
}

void TouchButtonController::UpdateController() {
    bool enabledNow = ControlledButtonEnabled();
    if (enabledNow != buttonEnabled_) {
        // CancelTouch also clears buttonEnabled_, so the block below is skipped in this update.
        if (enabledNow) OnButtonEnable();
        else CancelTouch();
    }
    if (buttonEnabled_) {
        // Tested before the time is added. With a limit of 0.25 and frames of 0.1, the time
        // reaches 0.1, 0.2 and 0.3 in the three updates after a click, and the fourth clears the
        // count. A limit of 0 clears it on every enabled update.
        if (timeSinceLastClick_ >= clickCountRules.clickRemanenceDuration) numberOfClick_ = 0;
        else timeSinceLastClick_ += FrameTime();
        // Added before tracking, so the hold test below already includes this frame.
        if (touched_) hold.holdDuration += FrameTime();
        bool proceed = true;
        if (!touched_) {
            bool found = touchStartMode == ETouchStartMode::DontNeedToTap ? TryToFindATouchInTheZone()
                                                                           : TryToFindABeginningTouchInTheZone();
            if (found) StartTouchIfEnoughClick();
            // Read again because a found touch may still lack clicks. A touch that did start is
            // tracked in this same update.
            proceed = touched_;
        }
        if (proceed) {
            // Tracking reads swiping_ as the previous update left it, and the new value is set
            // just after. A swipe is therefore reported in one update and ends or cancels the
            // touch in the next, while it still holds.
            bool tracking = TryToUpdateCurrentTouchPosition();
            Vector2 d = current_.touchPosition - current_.startTouchPosition;
            // Squared lengths spare a square root. With a minimum of 20, a move of (12, 16) gives
            // 144 + 256 = 400, which just counts as a swipe.
            bool nowSwiping = touched_ && d.sqrMagnitude() >= swipe.minDistance * swipe.minDistance;
            if (nowSwiping != swiping_) SetSwiping(nowSwiping);
            if (!tracking) EndTouch();
        }
    }
    // Raised on every update, even while the button is disabled.
    afterUpdate.Raise();
}

void TouchButtonController::SetSwiping(bool value) {
    swiping_ = value;
    onSwipe.Raise(value);
}

// Accepts a touch just in the frame it begins. Fingers come before mouse buttons, and the first
// one in the zone that is not exclusively used wins.
bool TouchButtonController::TryToFindABeginningTouchInTheZone() {
    engine::InputSystem& input = engine::World::Current().input();
    if (TouchUtility::MultiTouchEnabled())
        for (const engine::Touch& t : input.touches())
            if (t.phase == engine::TouchPhase::Began &&
                TryToGetTheTouchIfInTheZone(ETouchInstigator::Finger, t.fingerId, t.position))
                return true;
    for (int button : clickFilter.mouseButtons)
        if (input.GetMouseButtonDown(button) &&
            TryToGetTheTouchIfInTheZone(ETouchInstigator::Mouse, button, input.mousePosition()))
            return true;
    return false;
}

// Accepts touches already held. A finger in its Began frame is passed over here and can be found
// once its phase is Moved or Stationary.
bool TouchButtonController::TryToFindATouchInTheZone() {
    engine::InputSystem& input = engine::World::Current().input();
    if (TouchUtility::MultiTouchEnabled())
        for (const engine::Touch& t : input.touches())
            if ((t.phase == engine::TouchPhase::Moved || t.phase == engine::TouchPhase::Stationary) &&
                TryToGetTheTouchIfInTheZone(ETouchInstigator::Finger, t.fingerId, t.position))
                return true;
    for (int button : clickFilter.mouseButtons)
        if (input.GetMouseButton(button) &&
            TryToGetTheTouchIfInTheZone(ETouchInstigator::Mouse, button, input.mousePosition()))
            return true;
    return false;
}

// Changes current_ just on success. Start and current position are set equal, so the swipe
// distance begins at zero. The exclusive check receives the index alone, so finger 0 and mouse
// button 0 look the same to it.
bool TouchButtonController::TryToGetTheTouchIfInTheZone(ETouchInstigator instigator, int index, Vector2 position) {
    if (!IsInTheTouchZone(position) || TouchUsageManager::IsTouchUsedExclusively(index)) return false;
    current_ = TouchInfos{instigator, index, position, position};
    return true;
}

// With two clicks needed, the first tap raises the count to 1 and returns false; a second one
// before the count expires starts the touch. Starting does not clear the count, so a quick third
// tap starts a touch as well.
bool TouchButtonController::StartTouchIfEnoughClick() {
    ++numberOfClick_;
    timeSinceLastClick_ = 0;
    if (numberOfClick_ < clickCountRules.numberOfClickNeeded) return false;
    StartTouch();
    return true;
}

void TouchButtonController::StartTouch() {
    TouchUsageManager::StartUseTouch(current_.touchIndex, this,
                                     touchUsageMode == ETouchUsageMode::UseTouchExclusively);
    useCurrentTouch_ = true;
    hold.holdDuration = 0;
    touched_ = true;
    touchHasBeenCanceled_ = false;
    // Pressed last, when the state is complete, so a listener that cancels the touch during Press
    // is not overwritten afterwards.
    if (Button* b = controlledButton.Get()) b->Press();
}

// Returns false when the touch must end, with the reason in touchEndType_. The order of the tests
// matters: lost input comes first, then cancelling, then normal endings, so a swipe that both
// cancels and ends counts as cancelled.
bool TouchButtonController::TryToUpdateCurrentTouchPosition() {
    engine::InputSystem& input = engine::World::Current().input();
    bool valid = false;
    if (current_.touchInstigator == ETouchInstigator::Finger) {
        engine::Touch t;
        if (TouchUtility::TryGetTouchByFingerId(current_.touchIndex, t) && t.phase != engine::TouchPhase::Ended &&
            t.phase != engine::TouchPhase::Canceled) {
            current_.touchPosition = t.position;
            valid = true;
        }
    } else if (input.GetMouseButton(current_.touchIndex)) {
        current_.touchPosition = input.mousePosition();
        valid = true;
    }
    // The position is left at the last one seen while the touch was held, and EndTouch uses that
    // for its zone test.
    if (!valid) {
        touchEndType_ = ETouchEndType::Release;
        return false;
    }
    if (touchCancelationMode == ETouchCancelationMode::CancelWhenCursorOutOfZone &&
        !IsInTheTouchZone(current_.touchPosition)) {
        touchEndType_ = ETouchEndType::Release;
        touchHasBeenCanceled_ = true;
        return false;
    }
    if (touchCancelationMode == ETouchCancelationMode::CancelWhenSwiped && swiping_) {
        touchEndType_ = ETouchEndType::Swipe;
        touchHasBeenCanceled_ = true;
        return false;
    }
    if ((touchEndMode == ETouchEndMode::EndOnSwipe || touchEndMode == ETouchEndMode::EndOnSwipeOrOnRelease) &&
        swiping_) {
        touchEndType_ = ETouchEndType::Swipe;
        return false;
    }
    if (touchEndMode == ETouchEndMode::EndOnHold && hold.minimumHoldDuration <= hold.holdDuration) {
        touchEndType_ = ETouchEndType::Hold;
        return false;
    }
    return true;
}

// The flag makes a second call harmless, so every path that ends a touch can call this.
void TouchButtonController::StopUseTouch() {
    if (!useCurrentTouch_) return;
    TouchUsageManager::StopUseTouch(current_.touchIndex, this);
    useCurrentTouch_ = false;
}

void TouchButtonController::EndTouch() {
    // The claim is dropped before the search below, which rejects touches in exclusive use.
    StopUseTouch();
    touched_ = false;
    Vector2 lastPosition = current_.touchPosition;
    // If another held touch takes over, the button is pressed for it without a Release or Cancel
    // for the old one. Leaving the zone under CancelWhenCursorOutOfZone also ends as Release, so
    // it can hand over too.
    if (touchTransfertMode == ETouchTransfertMode::SelectAnOtherValidTouchOnTouchEnd &&
        touchEndType_ == ETouchEndType::Release) {
        TouchInfos ended = current_;
        if (TryToFindATouchInTheZone() && StartTouchIfEnoughClick()) return;
        // The search may have found a touch that lacks clicks and overwritten current_. The ended
        // one is put back because its index is used below.
        if (!touched_) current_ = ended;
    }
    // Success means the touch ended the way the end mode asks: letting go before the swipe or the
    // hold is complete counts as a failure and cancels the button.
    bool success = false;
    if (!touchHasBeenCanceled_) {
        switch (touchEndMode) {
            case ETouchEndMode::EndOnRelease:
            case ETouchEndMode::EndOnSwipeOrOnRelease:
                success = !(touchCancelationMode == ETouchCancelationMode::CancelWhenReleaseOutOfZone &&
                            !IsInTheTouchZone(lastPosition));
                break;
            case ETouchEndMode::EndOnSwipe: success = touchEndType_ == ETouchEndType::Swipe; break;
            case ETouchEndMode::EndOnHold: success = touchEndType_ == ETouchEndType::Hold; break;
        }
    }
    Button* b = controlledButton.Get();
    if (!success) {
        if (b) b->Cancel();
    } else {
        if (touchUsageMode == ETouchUsageMode::CancelOtherTouchOnRelease)
            TouchUsageManager::CancelOtherUsedTouches(current_.touchIndex, this, true);
        // Just a click button that is still pressed is released here; a button of another type
        // gets no Release from the end of the touch.
        if (b && b->buttonType == Button::EButtonType::ClickButton && b->Pressed()) b->Release();
    }
    // Comes after the button was released or cancelled, so swipe listeners hear the end of the
    // swipe last.
    if (swiping_) SetSwiping(false);
}

// Drops the touch, the swipe and the counted clicks. Clearing buttonEnabled_ makes the next update
// treat an enabled button as newly enabled, so in MustTapButDontNeedToOnEnable mode a held touch
// can start again.
void TouchButtonController::CancelTouch() {
    StopUseTouch();
    touched_ = false;
    if (Button* b = controlledButton.Get()) b->Cancel();
    if (swiping_) SetSwiping(false);
    numberOfClick_ = 0;
    timeSinceLastClick_ = 0;
    buttonEnabled_ = false;
}

// Takes over a touch that is already down, without testing zones or counting clicks. The old touch
// is cancelled first, so if the index matches nothing the controller ends up with no touch.
void TouchButtonController::ForceStartTouch(int a_iTouchIndex, bool a_bForceSwipe) {
    CancelTouch();
    engine::InputSystem& input = engine::World::Current().input();
    bool found = false;
    engine::Touch t;
    if (TouchUtility::MultiTouchEnabled() && TouchUtility::TryGetTouchByFingerId(a_iTouchIndex, t) &&
        t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) {
        current_ = TouchInfos{ETouchInstigator::Finger, a_iTouchIndex, t.position, t.position};
        // The index is tried as a finger ID first, then as a mouse button, which must be held and
        // listed in clickFilter.
        found = true;
    } else if (input.GetMouseButton(a_iTouchIndex) &&
               std::find(clickFilter.mouseButtons.begin(), clickFilter.mouseButtons.end(), a_iTouchIndex) !=
                   clickFilter.mouseButtons.end()) {
        Vector2 p = input.mousePosition();
        current_ = TouchInfos{ETouchInstigator::Mouse, a_iTouchIndex, p, p};
        found = true;
    }
    if (!found) return;
    // Other users of this touch are told to cancel before it is claimed here.
    TouchUsageManager::CancelOtherUsedTouches(a_iTouchIndex, this, false);
    StartTouch();
    if (a_bForceSwipe && !swiping_) SetSwiping(true);
}

// Repeats the present swipe state to listeners without changing it; the index is stored before the
// event goes out.
void TouchButtonController::SendSwipeEvent(int a_iTouchIndex) {
    current_.touchIndex = a_iTouchIndex;
    onSwipe.Raise(swiping_);
}

// With no zones listed, the whole screen is inside. An entry whose zone is missing counts as
// containing the point in both lists, so it accepts everything in the first and blocks everything
// in the second. Exclusion wins: a point in both an included and an excluded zone is rejected.
bool TouchButtonController::IsInTheTouchZone(Vector2 point) const {
    bool inside = touchZones.empty();
    for (const auto& zone : touchZones) {
        const TouchZoneBase* z = zone.Get();
        if (!z || z->ContainsScreenPoint(point)) {
            inside = true;
            break;
        }
    }
    if (!inside) return false;
    for (const auto& zone : touchZonesExcluded) {
        const TouchZoneBase* z = zone.Get();
        if (!z || z->ContainsScreenPoint(point)) return false;
    }
    return true;
}

}  // namespace UniButton
