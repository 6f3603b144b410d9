/*
 * Holds the settings and running state of one controller that turns a followed touch into a press
 * of controlledButton. The public modes choose how a touch starts, ends, is cancelled, shared and
 * handed over, while the private fields keep the current touch and its click and swipe progress.
 * When registered with TouchControllerScheduler, the controller is driven through UpdateController
 * in priority order. The position and index getters all read one record, current_, and fall back
 * to zero or -1 when hasRecord_ is false.
 */
#pragma once
// Turns fingers and mouse buttons that touch a set of screen zones into
// presses of a Button. Works alone, or under the scene's scheduler and
// finger-usage registry (touch_scheduling.h).
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "framework/button/button.h"
#include "framework/button/touch_zone.h"

namespace UniButton {

class TouchButtonController : public engine::Component {
    PA_TYPE(TouchButtonController, engine::Component)
  public:
    enum class ETouchStartMode { MustTap = 0, DontNeedToTap = 1, MustTapButDontNeedToOnEnable = 2, MustTapButDontNeedToOnStart = 3 };
    enum class ETouchUsageMode { UseTouchExclusively = 0, DontUseTouchExclusively = 1, CancelOtherTouchOnRelease = 2 };
    enum class ETouchEndMode { EndOnRelease = 0, EndOnSwipe = 1, EndOnSwipeOrOnRelease = 2, EndOnHold = 3 };
    enum class ETouchCancelationMode { CancelWhenReleaseOutOfZone = 0, CancelWhenCursorOutOfZone = 1, CancelWhenSwiped = 2, NeverCancel = 3 };
    enum class ETouchTransfertMode { SelectAnOtherValidTouchOnTouchEnd = 0, DontTransfertTouch = 1 };
    enum class ETouchEndType { Release = 0, Swipe = 1, Hold = 2 };
    enum class ETouchInstigator { Mouse = 0, Finger = 1 };

    struct SwipeParameters {
        using IsRecord = void;
        float minDistance = 5;
        template <typename V>
        void Visit(V&& v) { v("minDistance", minDistance); }
    };
    struct HoldParameters {
        using IsRecord = void;
        float minimumHoldDuration = 0.5f;
        // Left out of Visit, unlike the minimum above, so it is running state and not an exposed
        // setting.
        float holdDuration = 0;
        template <typename V>
        void Visit(V&& v) { v("minimumHoldDuration", minimumHoldDuration); }
    };
    struct ClickCountRules {
        using IsRecord = void;
        int numberOfClickNeeded = 1;
        float clickRemanenceDuration = 0.1f;
        template <typename V>
        void Visit(V&& v) {
            v("numberOfClickNeeded", numberOfClickNeeded);
            v("clickRemanenceDuration", clickRemanenceDuration);
        }
    };
    struct ClickFilter {
        using IsRecord = void;
        std::vector<int> mouseButtons{0};
        template <typename V>
        void Visit(V&& v) { v("mouseButtons", mouseButtons); }
    };
    // The start position is kept beside the current one, so distance and movement can be derived
    // at any time and need no per-frame accumulation.
    struct TouchInfos {
        ETouchInstigator touchInstigator = ETouchInstigator::Finger;
        // -1 means no touch, the same value CurrentTouchIndex gives without a record.
        int touchIndex = -1;
        engine::Vector2 touchPosition;
        engine::Vector2 startTouchPosition;
    };

    engine::Event<bool> onSwipe;
    engine::Event<> afterUpdate;
    // The scheduler compares the numeric layer ID, not this name, so the two have to be kept in
    // step.
    std::string touchSortingLayerName;
    // Orders controllers within one layer, higher first. A plain write here does not make the
    // scheduler sort again; that takes OnUpdateSorting or a new registration.
    int touchSortingOrder = 0;
    engine::Handle<Button> controlledButton;
    ETouchStartMode touchStartMode = ETouchStartMode::MustTap;
    ETouchUsageMode touchUsageMode = ETouchUsageMode::UseTouchExclusively;
    ETouchEndMode touchEndMode = ETouchEndMode::EndOnRelease;
    ETouchCancelationMode touchCancelationMode = ETouchCancelationMode::CancelWhenReleaseOutOfZone;
    ETouchTransfertMode touchTransfertMode = ETouchTransfertMode::SelectAnOtherValidTouchOnTouchEnd;
    SwipeParameters swipe;
    HoldParameters hold;
    ClickCountRules clickCountRules;
    ClickFilter clickFilter;
    // Empty: the whole screen. An empty entry contains every point.
    std::vector<engine::Handle<TouchZoneBase>> touchZones;
    std::vector<engine::Handle<TouchZoneBase>> touchZonesExcluded;

    engine::Vector2 StartTouchPosition() const { return hasRecord_ ? current_.startTouchPosition : engine::Vector2{}; }
    engine::Vector2 CurrentTouchPosition() const { return hasRecord_ ? current_.touchPosition : engine::Vector2{}; }
    int CurrentTouchIndex() const { return hasRecord_ ? current_.touchIndex : -1; }
    // Straight-line distance, not path length: from (100, 50) to (103, 54) it is 5, and it returns
    // to 0 if the finger goes back.
    float TouchDistanceFromStart() const { return (CurrentTouchPosition() - StartTouchPosition()).magnitude(); }
    // The same offset as a 3D vector with z at 0, so (3, 4, 0) for a move from (100, 50) to (103,
    // 54).
    engine::Vector3 TouchMovementFromStart() const {
        engine::Vector2 d = CurrentTouchPosition() - StartTouchPosition();
        return {d.x, d.y, 0};
    }
    bool IsSwiping() const { return swiping_; }
    bool IsTouched() const { return touched_; }
    bool ButtonEnabled() const { return buttonEnabled_; }

    const std::string& TouchSortingLayerName() const { return touchSortingLayerName; }
    void SetTouchSortingLayerName(const std::string& name);
    int TouchSortingLayerID() const { return touchSortingLayerID_; }
    void SetTouchSortingLayerID(int id);
    int TouchSortingOrder() const { return touchSortingOrder; }
    void SetTouchSortingOrder(int order);

    // The scheduler calls this while walking a copy of its list, so controllers may register or
    // unregister from inside it.
    void UpdateController();
    // CancelOtherUsedTouches also calls this on other users of a finger. It rechecks the registry
    // before each call, so a cancel may release further users.
    void CancelTouch();
    void ForceStartTouch(int a_iTouchIndex, bool a_bForceSwipe);
    void SendSwipeEvent(int a_iTouchIndex);
    bool IsInTheTouchZone(engine::Vector2 point) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    bool ControlledButtonEnabled() const;
    void OnButtonEnable();
    bool TryToFindABeginningTouchInTheZone();
    bool TryToFindATouchInTheZone();
    bool TryToGetTheTouchIfInTheZone(ETouchInstigator instigator, int index, engine::Vector2 position);
    bool StartTouchIfEnoughClick();
    void StartTouch();
    bool TryToUpdateCurrentTouchPosition();
    void EndTouch();
    void StopUseTouch();
    void SetSwiping(bool value);
    float FrameTime() const;

    TouchInfos current_;
    // Starts true over a default current_, so an untouched controller still reports index -1 and
    // zero positions.
    bool hasRecord_ = true;
    bool touched_ = false;
    int numberOfClick_ = 0;
    float timeSinceLastClick_ = 0;
    bool touchHasBeenCanceled_ = false;
    ETouchEndType touchEndType_ = ETouchEndType::Release;
    bool buttonEnabled_ = false;
    bool useCurrentTouch_ = false;
    bool manageByScheduler_ = false;
    bool swiping_ = false;
    // -1 is also what TouchLayerNameToID gives for an unknown name. Named layers start at 0, so
    // such a controller sorts below them all.
    int touchSortingLayerID_ = -1;
};

}  // namespace UniButton
