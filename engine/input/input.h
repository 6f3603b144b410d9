#pragma once
// Input sampled once a frame: touches with phases, the mouse (which follows
// touch 0 while a touch is present), keys and typed text. Front ends and the
// test harness queue raw events; the frame loop samples them at its start.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input_axes.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  // pixels, origin bottom-left
    Vector2 deltaPosition;
};

enum class KeyCode {
    None, Escape, Space, Return, Backspace, Tab, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
};
KeyCode KeyFromName(const std::string& name);

struct RawInputEvent {
    enum class Kind {
        TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Text,
        MouseWheel,  // position: the scroll (y up, x right) in wheel steps
        DeviceAxis,  // text: the device axis or button name; position.x its value (buttons 1 or 0)
    };
    Kind kind;
    int id = 0;  // finger id or mouse button
    Vector2 position;
    KeyCode key = KeyCode::None;
    std::string text;
};

struct ScreenInfo {
    int width = 540;
    int height = 960;
    float dpi = 160;
    Rect safeArea{0, 0, 540, 960};
    bool fullScreen = true;
    // The rendering resolution asked for by Screen::SetResolution (0: the
    // window's own); the front end draws at it and scales to the window.
    int requestedWidth = 0;
    int requestedHeight = 0;
};

class InputSystem {
public:
    void Queue(RawInputEvent event) { queue_.push_back(std::move(event)); }
    void Sample(int64_t frame);

    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    bool multiTouchEnabled = true;

    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetMouseButton(int button) const;
    Vector2 mousePosition() const { return mousePosition_; }

    bool GetKeyDown(KeyCode key) const { return keysDown_.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return keysUp_.count(key) > 0; }
    bool GetKey(KeyCode key) const { return keysHeld_.count(key) > 0 || keysDown_.count(key) > 0; }
    const std::string& inputString() const { return text_; }
    // The wheel's scroll this frame (y up).
    Vector2 mouseScrollDelta() const { return wheel_; }

    // Named buttons and axes (input_axes.h).
    InputAxes axes;
    float GetAxis(const std::string& name) const { return axes.GetAxis(name); }
    float GetAxisRaw(const std::string& name) const { return axes.GetAxisRaw(name); }
    bool GetButton(const std::string& name) const { return axes.GetButton(name); }
    bool GetButtonDown(const std::string& name) const { return axes.GetButtonDown(name); }
    bool GetButtonUp(const std::string& name) const { return axes.GetButtonUp(name); }
    // After sampling: advances the named axes by the frame's unscaled time.
    void StepAxes(float unscaledDeltaTime);

    ScreenInfo screen;
    // A full-screen overlay (a shown advertisement) owns the pointer: UI and
    // collider pointer events leave it alone, as on a phone where the ad
    // covers the game.
    bool pointerCaptured = false;

private:
    struct Finger {
        int id;
        Vector2 position;
        Vector2 lastPosition;
        bool began = true;
        bool ended = false;
        bool canceled = false;
        bool moved = false;
        uint64_t serial = 0;  // tells a finger from a later one with the same id
    };
    std::vector<RawInputEvent> queue_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    bool mouseHeld_[3] = {false, false, false};
    bool mouseDown_[3] = {false, false, false};
    bool mouseUp_[3] = {false, false, false};
    bool rawMouseHeld_[3] = {false, false, false};
    Vector2 mousePosition_;
    std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
    std::string text_;
    Vector2 wheel_, lastMousePosition_;
    std::map<std::string, float> deviceAxes_;
    // With multi-touch off, the only finger reported: the first one down,
    // until every finger is up (0: none chosen yet).
    uint64_t firstFinger_ = 0;
    uint64_t fingerSerial_ = 0;
};

}  // namespace engine
