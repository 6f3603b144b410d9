#pragma once
// Turns the primary pointer into a running swipe while the finger is down
// (pixels and screen-height units) and a direction when it is lifted.
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "toolkit/e_direction.h"

namespace toolkit {

class SwipeRecognizer : public engine::Component {
    PA_TYPE(SwipeRecognizer, engine::Component)
  public:
    enum class SwipeState { Prepared = 0, Performed = 1, Released = 2 };

    SwipeState swipeState = SwipeState::Released;
    engine::Event<engine::Vector2, EDirection> OnSwipeDotsContinue;
    engine::Event<engine::Vector2, EDirection> OnSwipeInchesContinue;
    engine::Event<EDirection> OnSwipeEnded;
    EDirection SwipeDirection = EDirection::Down;
    engine::Vector2 fingerStart;
    engine::Vector2 fingerEnd;

    // Reads the pointer into fingerEnd and returns the drag from the start.
    engine::Vector2 GetMouseDelta();
    static EDirection GetSwipeDirection(engine::Vector2 delta);
    bool SwipeDisabled() const;
    void ContinueSwipe();
    void Reset() { swipeState = SwipeState::Released; }
    bool SelectInitialSwipeDirection();
    static engine::Vector2 NormalizeMouseDelta(engine::Vector2 delta) { return delta; }
    static float DeviceDiagonalSizeInInches();

    void LateUpdate() override;

    // Screen-height units: a drag of the whole height is 24.5.
    static constexpr float kHeightUnits = 24.5f;
};

}  // namespace toolkit
