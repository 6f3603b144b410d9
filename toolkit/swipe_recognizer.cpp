/*
 * Polls pointer button 0 once per frame in LateUpdate and turns it into swipe events. A press
 * records the start point and moves the state from Released to Prepared; later frames raise the
 * continue events, and the first frame with no button activity raises the end event and clears
 * both points. The handlers share fingerStart and fingerEnd, and GetMouseDelta rewrites fingerEnd
 * each time it is called.
 */
#include "toolkit/swipe_recognizer.h"

#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "toolkit/device_helper.h"

namespace toolkit {

PA_DEFINE_TYPE(SwipeRecognizer, "SwipeRecognizer", "toolkit.SwipeRecognizer") {}

namespace {
const engine::InputSystem& Input() { return engine::World::Current().input(); }
}  // namespace

engine::Vector2 SwipeRecognizer::GetMouseDelta() {
    fingerEnd = Input().mousePosition();
    return fingerEnd - fingerStart;
}

// The longer axis wins: (30, -10) is Right. Equal lengths count as vertical, so (5, 5) is Up, and
// a zero drag comes out as Down.
EDirection SwipeRecognizer::GetSwipeDirection(engine::Vector2 delta) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) return delta.x > 0 ? EDirection::Right : EDirection::Left;
    return delta.y > 0 ? EDirection::Up : EDirection::Down;
}

// On an iPhone X, ignores the pointer within half an inch of one end of the screen's height and a
// quarter inch of the other. With the fallback of 160 dpi and a height of 1600, that is y above
// 1520 or below 40.
bool SwipeRecognizer::SwipeDisabled() const {
    if (!DeviceHelper::IsIPhoneX()) return false;
    const engine::InputSystem& input = Input();
    float dpi = input.screen.dpi > 0 ? input.screen.dpi : 160.0f;
    float y = input.mousePosition().y;
    float height = static_cast<float>(input.screen.height);
    return (height - y) / dpi < 0.5f || y / dpi < 0.25f;
}

void SwipeRecognizer::ContinueSwipe() {
    if (SwipeDisabled()) return;
    engine::Vector2 delta = GetMouseDelta();
    SwipeDirection = GetSwipeDirection(delta);
    if (OnSwipeDotsContinue.Count() > 0) OnSwipeDotsContinue.Raise(delta, SwipeDirection);
    float height = static_cast<float>(Input().screen.height);
    // Guards the division below; the pixel event has already been raised by then.
    if (height <= 0) return;
    // Both axes are divided by the height, so the direction is kept: on a height of 1000, a drag
    // of (100, 200) becomes (2.45, 4.9).
    engine::Vector2 scaled{delta.x / height * kHeightUnits, delta.y / height * kHeightUnits};
    if (OnSwipeInchesContinue.Count() > 0) OnSwipeInchesContinue.Raise(scaled, SwipeDirection);
}

bool SwipeRecognizer::SelectInitialSwipeDirection() {
    SwipeDirection = GetSwipeDirection(GetMouseDelta());
    return true;
}

// For 1080 by 1920 pixels at 480 dpi the sides are 2.25 and 4 inches, and the diagonal about 4.59.
float SwipeRecognizer::DeviceDiagonalSizeInInches() {
    const engine::ScreenInfo& screen = Input().screen;
    float dpi = screen.dpi > 0 ? screen.dpi : 160.0f;
    float w = static_cast<float>(screen.width) / dpi;
    float h = static_cast<float>(screen.height) / dpi;
    return std::sqrt(w * w + h * h);
}

void SwipeRecognizer::LateUpdate() {
    const engine::InputSystem& input = Input();
    bool down = input.GetMouseButtonDown(0);
    bool held = input.GetMouseButton(0);
    bool up = input.GetMouseButtonUp(0);
    // The release frame still counts as part of the swipe.
    if (swipeState == SwipeState::Prepared && (held || up)) {
        ContinueSwipe();
    } else if (swipeState == SwipeState::Released && (down || held)) {
        fingerStart = input.mousePosition();
        fingerEnd = fingerStart;
        swipeState = SwipeState::Prepared;
    }
    // Ends the swipe on the first frame after the release, when all three flags are false.
    if (!down && !held && !up && swipeState != SwipeState::Released) {
        ContinueSwipe();
        // Works the direction out afresh, because ContinueSwipe returns without updating
        // SwipeDirection when the pointer is in a disabled zone.
        if (OnSwipeEnded.Count() > 0) OnSwipeEnded.Raise(GetSwipeDirection(GetMouseDelta()));
        swipeState = SwipeState::Released;
        fingerStart = {};
        fingerEnd = {};
    }
}

}  // namespace toolkit
