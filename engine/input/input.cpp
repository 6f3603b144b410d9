/*
 * Turns queued raw events into the input state of one frame. Sample ages the fingers of the last
 * frame, applies the queue in order, then builds the touches and, from them or the real mouse, the
 * button state. StepAxes must come after it, since it passes that state on to the named axes. The
 * getters read what the last Sample left, so events queued later show only after the next one.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <map>

namespace engine {

// Single letters match in either case, and "5" gives Alpha0 + 5, which is Alpha5. This needs A to
// Z and Alpha0 to Alpha9 to stay consecutive in KeyCode. Unknown names give None.
KeyCode KeyFromName(const std::string& name) {
    static const std::map<std::string, KeyCode> named = {
        {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space}, {"Return", KeyCode::Return},
        {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab}, {"Left", KeyCode::Left},
        {"Right", KeyCode::Right}, {"Up", KeyCode::Up}, {"Down", KeyCode::Down},
    };
    auto it = named.find(name);
    if (it != named.end()) return it->second;
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    return KeyCode::None;
}

namespace {
// "mouse 0".."mouse 2" name a mouse button; anything else is a key.
int MouseButtonOfName(const std::string& name) {
    return name.size() == 7 && name.compare(0, 6, "mouse ") == 0 && name[6] >= '0' && name[6] <= '2' ? name[6] - '0'
                                                                                                     : -1;
}
}  // namespace

void InputSystem::Sample(int64_t) {
    // Retire what ended last frame; everything still down becomes stationary.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.ended || f.canceled; }),
                   fingers_.end());
    for (Finger& f : fingers_) {
        f.began = false;
        f.moved = false;
        // Set before the events are applied, so the delta covers the whole frame's movement
        // however many moves arrive.
        f.lastPosition = f.position;
    }
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
    wheel_ = Vector2();
    // Saved before the queue and the touches can move the pointer; StepAxes takes the frame's
    // mouse delta from it.
    lastMousePosition_ = mousePosition_;
    // Real presses are kept apart from mouseDown_ and mouseUp_ because a touch may take over
    // button 0 below.
    bool rawDown[3] = {false, false, false}, rawUp[3] = {false, false, false};

    for (const RawInputEvent& e : queue_) {
        // Ended fingers don't match, so an id that lifts and comes down again within one frame
        // gets a new Finger beside the old one.
        auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                                   [&](const Finger& f) { return f.id == e.id && !f.ended && !f.canceled; });
        switch (e.kind) {
            case RawInputEvent::Kind::TouchDown:
                if (finger == fingers_.end()) {
                    fingers_.push_back(Finger{e.id, e.position, e.position});
                    // Serials start at 1, which leaves 0 free to mean that no first finger is
                    // chosen.
                    fingers_.back().serial = ++fingerSerial_;
                }
                break;
            case RawInputEvent::Kind::TouchMove:
                if (finger != fingers_.end()) {
                    finger->position = e.position;
                    finger->moved = true;
                }
                break;
            case RawInputEvent::Kind::TouchUp:
            case RawInputEvent::Kind::TouchCancel:
                if (finger != fingers_.end()) {
                    finger->position = e.position;
                    (e.kind == RawInputEvent::Kind::TouchUp ? finger->ended : finger->canceled) = true;
                }
                break;
            case RawInputEvent::Kind::MouseDown:
                // Other button numbers would overrun the three-element arrays; their events still
                // move the pointer.
                if (e.id >= 0 && e.id < 3) {
                    rawDown[e.id] = true;
                    rawMouseHeld_[e.id] = true;
                }
                mousePosition_ = e.position;
                break;
            case RawInputEvent::Kind::MouseUp:
                if (e.id >= 0 && e.id < 3) {
                    rawUp[e.id] = true;
                    rawMouseHeld_[e.id] = false;
                }
                mousePosition_ = e.position;
                break;
            case RawInputEvent::Kind::MouseMove: mousePosition_ = e.position; break;
            case RawInputEvent::Kind::KeyDown:
                keysDown_.insert(e.key);
                keysHeld_.insert(e.key);
                break;
            case RawInputEvent::Kind::KeyUp:
                keysUp_.insert(e.key);
                // A key pressed and released in one frame leaves keysHeld_ but stays in keysDown_,
                // and GetKey checks both, so the tap reads as held for that frame.
                keysHeld_.erase(e.key);
                break;
            case RawInputEvent::Kind::Text: text_ += e.text; break;
            case RawInputEvent::Kind::MouseWheel: wheel_ += e.position; break;
            // Unlike the wheel and text, device axes are not reset each frame; a value stays until
            // the next event for it.
            case RawInputEvent::Kind::DeviceAxis: deviceAxes_[e.text] = e.position.x; break;
        }
    }
    // Cleared before the loop below, which queues events for the next frame.
    queue_.clear();

    // A touch that began and ended in one frame reports Began now and Ended next frame.
    for (Finger& f : fingers_)
        if (f.began && (f.ended || f.canceled)) {
            // The flags are reset so that the next Sample doesn't retire the finger before its end
            // is reported. The queued event comes ahead of later input, so a tap within one frame
            // gives Began, then Ended.
            queue_.push_back(RawInputEvent{f.canceled ? RawInputEvent::Kind::TouchCancel : RawInputEvent::Kind::TouchUp,
                                           f.id, f.position});
            f.ended = f.canceled = false;
        }

    touches_.clear();
    // Once the first finger lifts, the others stay unreported until all are up.
    if (fingers_.empty()) firstFinger_ = 0;
    else if (firstFinger_ == 0) firstFinger_ = fingers_.front().serial;
    for (const Finger& f : fingers_) {
        // With fingers 1 and 2 down and 1 lifted, firstFinger_ keeps the serial of finger 1, so
        // finger 2 stays hidden. A serial is compared because ids can be used again.
        if (!multiTouchEnabled && f.serial != firstFinger_) continue;
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Movement in the frame a finger comes down shows in its position but in no delta, as the
        // next frame starts from that position.
        t.deltaPosition = f.began ? Vector2() : f.position - f.lastPosition;
        // The order sets the priority: a finger that moves and lifts in one frame reports Ended,
        // and the move shows only in its delta.
        t.phase = f.began      ? TouchPhase::Began
                  : f.ended    ? TouchPhase::Ended
                  : f.canceled ? TouchPhase::Canceled
                  : f.moved    ? TouchPhase::Moved
                               : TouchPhase::Stationary;
        touches_.push_back(t);
    }

    // Button 0 follows touch 0 while a touch is present; otherwise the real mouse.
    if (!touches_.empty()) {
        const Touch& t = touches_.front();
        bool endFrame = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        mouseDown_[0] = t.phase == TouchPhase::Began;
        mouseUp_[0] = endFrame;
        // On the frame the touch ends, button 0 reads as up and no longer held.
        mouseHeld_[0] = !endFrame;
        // The pointer stays at the last touch position after the finger is gone, until a mouse
        // event or another touch moves it.
        mousePosition_ = t.position;
        for (int b = 1; b < 3; ++b) {
            mouseDown_[b] = rawDown[b];
            mouseUp_[b] = rawUp[b];
            mouseHeld_[b] = rawMouseHeld_[b];
        }
    } else {
        for (int b = 0; b < 3; ++b) {
            mouseDown_[b] = rawDown[b];
            mouseUp_[b] = rawUp[b];
            // rawDown is included so a click pressed and released within one frame still reads as
            // held in it.
            mouseHeld_[b] = rawMouseHeld_[b] || rawDown[b];
        }
    }
}

Touch InputSystem::GetTouch(int index) const {
    // The default Touch has finger id 0 and phase Began, so it looks like a real one; callers must
    // keep the index below touchCount().
    if (index < 0 || index >= static_cast<int>(touches_.size())) return Touch{};
    return touches_[static_cast<size_t>(index)];
}

bool InputSystem::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
bool InputSystem::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
bool InputSystem::GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }

// The held test also looks at keysDown_, to agree with GetKey about keys tapped within one frame.
// The callbacks try the name as a mouse button first, then as a key.
void InputSystem::StepAxes(float dt) {
    // With no key or button in a state, no name needs looking up (most
    // frames: the look-up by name is the axes' main cost), so that state's
    // test is left empty, which the axes read as nothing in it.
    const bool anyHeld = !keysHeld_.empty() || !keysDown_.empty() || mouseHeld_[0] || mouseHeld_[1] || mouseHeld_[2];
    const bool anyDown = !keysDown_.empty() || mouseDown_[0] || mouseDown_[1] || mouseDown_[2];
    const bool anyUp = !keysUp_.empty() || mouseUp_[0] || mouseUp_[1] || mouseUp_[2];
    InputAxes::Frame f;
    if (anyHeld)
        f.held = [this](const std::string& n) {
            int b = MouseButtonOfName(n);
            return b >= 0 ? GetMouseButton(b) : GetKey(KeyFromName(n));
        };
    if (anyDown)
        f.down = [this](const std::string& n) {
            int b = MouseButtonOfName(n);
            return b >= 0 ? GetMouseButtonDown(b) : GetKeyDown(KeyFromName(n));
        };
    if (anyUp)
        f.up = [this](const std::string& n) {
            int b = MouseButtonOfName(n);
            return b >= 0 ? GetMouseButtonUp(b) : GetKeyUp(KeyFromName(n));
        };
    f.mouseDelta = mousePosition_ - lastMousePosition_;
    f.wheel = wheel_;
    // The frame points at this object's own map and its callbacks capture this, so it must not
    // outlive the InputSystem.
    f.deviceAxes = &deviceAxes_;
    f.dt = dt;
    axes.Step(f);
}

}  // namespace engine
