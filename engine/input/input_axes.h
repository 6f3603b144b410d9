#pragma once
// Named buttons and axes over the raw inputs ("Horizontal", "Jump",
// "Mouse ScrollWheel", ...). An axis reads keys (and mouse buttons named
// "mouse 0".."mouse 2"), the mouse's movement or wheel, or a named device
// axis or button that a front end reports (a stick, a gamepad button).
// The defaults below can be replaced or extended from project.json.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

struct InputAxis {
    enum class Source { Keys, MouseX, MouseY, Wheel, Device };
    std::string name;
    Source source = Source::Keys;
    // Keys: key names (KeyFromName) or "mouse 0".."mouse 2".
    std::string negative, positive, altNegative, altPositive;
    // Device: the name of the device axis or button.
    std::string device;
    float gravity = 3;        // units a second back to 0 once released (keys)
    float sensitivity = 3;    // units a second towards the target (keys); scale (mouse, wheel)
    float dead = 0.001f;      // device values this close to 0 read 0
    bool snap = false;        // reversing jumps through 0 at once (keys)
    bool invert = false;

    static std::vector<InputAxis> Defaults();
};

class InputAxes {
public:
    InputAxes() : axes_(InputAxis::Defaults()) {}
    // Replaces axes of the same name, adds the others.
    void Define(const std::vector<InputAxis>& axes);
    bool Has(const std::string& name) const;

    // One frame: held keys and buttons, mouse movement and wheel, device values.
    struct Frame {
        // By key or mouse name; an empty test means no name is in that state.
        std::function<bool(const std::string&)> held, down, up;
        Vector2 mouseDelta, wheel;
        const std::map<std::string, float>* deviceAxes = nullptr;
        float dt = 0;
    };
    void Step(const Frame& frame);

    // Unknown names log an error and read 0 / false.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;

private:
    struct State {
        float value = 0, raw = 0;
        bool held = false, down = false, up = false;
    };
    const State* Find(const std::string& name) const;
    // A frame with nothing held, down or up and no device value: what
    // varies between such frames is kept bit for bit.
    struct Quiet {
        uint32_t mouseX, mouseY, wheelX, wheelY, dt;
        bool operator==(const Quiet&) const = default;
    };
    static bool IsQuiet(const Frame& frame);
    static Quiet QuietOf(const Frame& frame);
    std::vector<InputAxis> axes_;
    // The last step was quiet and left every state as it found it: the
    // same quiet frame again would do the same, so it is not redone.
    bool atRest_ = false;
    Quiet rest_{};
    // Several axes may share a name (keys and a stick); the strongest wins.
    std::vector<State> states_;
};

}  // namespace engine
