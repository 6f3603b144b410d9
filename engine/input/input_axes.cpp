/*
 * Turns each frame's raw input into one state per named axis and answers queries by name. Define
 * sets up axes_, Step fills states_ from a Frame, and the getters read what the last Step left.
 * states_ runs parallel to axes_ by index, so redefining axes discards the states, and names read
 * 0 or false until the next Step. Step skips a frame when repeating it could change nothing.
 */
#include "engine/input/input_axes.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/log/log.h"

namespace engine {

std::vector<InputAxis> InputAxis::Defaults() {
    auto keys = [](const char* name, const char* neg, const char* pos, const char* altNeg, const char* altPos) {
        InputAxis a;
        a.name = name;
        a.negative = neg;
        a.positive = pos;
        a.altNegative = altNeg;
        a.altPositive = altPos;
        return a;
    };
    auto button = [&](const char* name, const char* pos, const char* alt = "") {
        InputAxis a = keys(name, "", pos, "", alt);
        // At 1000 units a second the value goes from 0 to 1 in one step once dt reaches 0.001, so
        // buttons do not ramp.
        a.gravity = 1000;
        a.sensitivity = 1000;
        return a;
    };
    auto mouse = [](const char* name, Source source) {
        InputAxis a;
        a.name = name;
        a.source = source;
        a.sensitivity = 0.1f;
        a.gravity = 0;
        return a;
    };
    std::vector<InputAxis> all = {keys("Horizontal", "Left", "Right", "A", "D"),
                                  keys("Vertical", "Down", "Up", "S", "W"),
                                  button("Fire1", "mouse 0"),
                                  button("Fire2", "mouse 1"),
                                  button("Fire3", "mouse 2"),
                                  button("Jump", "Space"),
                                  button("Submit", "Return", "Space"),
                                  button("Cancel", "Escape"),
                                  mouse("Mouse X", Source::MouseX),
                                  mouse("Mouse Y", Source::MouseY),
                                  mouse("Mouse ScrollWheel", Source::Wheel)};
    all[0].snap = all[1].snap = true;
    return all;
}

void InputAxes::Define(const std::vector<InputAxis>& axes) {
    // Old names go before anything is added; in a single loop, the second of two new axes sharing
    // a name would erase the first.
    for (const InputAxis& a : axes) {
        axes_.erase(std::remove_if(axes_.begin(), axes_.end(), [&](const InputAxis& x) { return x.name == a.name; }),
                    axes_.end());
    }
    for (const InputAxis& a : axes) axes_.push_back(a);
    // Indices may have shifted, so old states could belong to other axes. A device still held will
    // report down again on the next Step.
    states_.clear();
    atRest_ = false;
}

bool InputAxes::Has(const std::string& name) const {
    return std::any_of(axes_.begin(), axes_.end(), [&](const InputAxis& a) { return a.name == name; });
}

// Asks whether tests were supplied, not whether a key is pressed. Mouse, wheel and dt may still be
// non-zero, so QuietOf records them.
bool InputAxes::IsQuiet(const Frame& f) {
    return !f.held && !f.down && !f.up && (!f.deviceAxes || f.deviceAxes->empty());
}

InputAxes::Quiet InputAxes::QuietOf(const Frame& f) {
    return {std::bit_cast<uint32_t>(f.mouseDelta.x), std::bit_cast<uint32_t>(f.mouseDelta.y),
            std::bit_cast<uint32_t>(f.wheel.x), std::bit_cast<uint32_t>(f.wheel.y),
            std::bit_cast<uint32_t>(f.dt)};
}

namespace {
// Compares bits rather than using ==, so a NaN equals itself and its state can still come to rest.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
}  // namespace

void InputAxes::Step(const Frame& f) {
    const bool quiet = IsQuiet(f);
    const Quiet inputs = quiet ? QuietOf(f) : Quiet{};
    // A key released at 1 with gravity 3 and dt 0.1 passes through about 0.7, 0.4 and 0.1 to 0.
    // One more quiet step finds nothing to change, and the one after that returns here.
    if (quiet && atRest_ && inputs == rest_ && states_.size() == axes_.size()) return;
    states_.resize(axes_.size());
    bool changed = false;
    for (size_t i = 0; i < axes_.size(); ++i) {
        const InputAxis& a = axes_[i];
        State& s = states_[i];
        const State old = s;
        const bool wasHeld = s.held;
        float raw = 0;
        bool held = false, down = false, up = false;
        switch (a.source) {
            case InputAxis::Source::Keys: {
                auto any = [&](const std::function<bool(const std::string&)>& test, const std::string& k1,
                               const std::string& k2) {
                    return test && ((!k1.empty() && test(k1)) || (!k2.empty() && test(k2)));
                };
                bool pos = any(f.held, a.positive, a.altPositive), neg = any(f.held, a.negative, a.altNegative);
                raw = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
                // Opposite keys cancel to raw 0 but still count as held, so the value falls back
                // at the gravity while GetButton stays true.
                held = pos || neg;
                down = any(f.down, a.positive, a.altPositive) || any(f.down, a.negative, a.altNegative);
                up = any(f.up, a.positive, a.altPositive) || any(f.up, a.negative, a.altNegative);
                break;
            }
            case InputAxis::Source::MouseX: raw = f.mouseDelta.x * a.sensitivity; break;
            case InputAxis::Source::MouseY: raw = f.mouseDelta.y * a.sensitivity; break;
            case InputAxis::Source::Wheel: raw = f.wheel.y * a.sensitivity; break;
            case InputAxis::Source::Device: {
                float v = 0;
                if (f.deviceAxes)
                    if (auto it = f.deviceAxes->find(a.device); it != f.deviceAxes->end()) v = it->second;
                // Values outside the dead zone pass unscaled: with dead 0.2, 0.19 reads 0 and 0.25
                // stays 0.25.
                raw = std::fabs(v) < a.dead ? 0.0f : v;
                held = raw != 0;
                break;
            }
        }
        if (a.invert) raw = -raw;
        // Without key events, edges come from comparing held with the previous step. Mouse and
        // wheel never set held, so they report neither edge.
        if (a.source != InputAxis::Source::Keys) {
            down = held && !wasHeld;
            up = !held && wasHeld;
        }
        s.raw = raw;
        s.held = held;
        s.down = down;
        // Letting go of one key while another of the same axis is held is not a release.
        s.up = up && !held;
        if (a.source == InputAxis::Source::Keys) {
            // Move towards the keys' target at the sensitivity, back to 0 at the gravity.
            if (a.snap && raw != 0 && s.value * raw < 0) s.value = 0;
            // min and max stop at the target. From 0.8 with raw -1, sensitivity 3 and dt 0.1, a
            // snapping axis restarts at 0 and reaches -0.3; without snap it reaches 0.5.
            if (raw != 0) {
                float step = a.sensitivity * f.dt;
                s.value = raw > s.value ? std::min(raw, s.value + step) : std::max(raw, s.value - step);
            } else {
                float step = a.gravity * f.dt;
                s.value = s.value > 0 ? std::max(0.0f, s.value - step) : std::min(0.0f, s.value + step);
            }
        } else {
            s.value = raw;
        }
        changed = changed || !SameBits(old.value, s.value) || !SameBits(old.raw, s.raw) ||
                  old.held != s.held || old.down != s.down || old.up != s.up;
    }
    atRest_ = quiet && !changed;
    rest_ = inputs;
}

// A later axis wins with a larger magnitude, or by being held when the best so far is not. Null
// means an unknown name or no Step since Define. The pointer goes into states_, so use it before
// either runs again.
const InputAxes::State* InputAxes::Find(const std::string& name) const {
    const State* best = nullptr;
    for (size_t i = 0; i < axes_.size() && i < states_.size(); ++i)
        if (axes_[i].name == name && (!best || std::fabs(states_[i].value) > std::fabs(best->value) ||
                                      (states_[i].held && !best->held)))
            best = &states_[i];
    if (!best && !Has(name)) Log::Error("Input Axis " + name + " is not setup.");
    return best;
}

float InputAxes::GetAxis(const std::string& name) const {
    const State* s = Find(name);
    return s ? s->value : 0.0f;
}

float InputAxes::GetAxisRaw(const std::string& name) const {
    const State* s = Find(name);
    return s ? s->raw : 0.0f;
}

bool InputAxes::GetButton(const std::string& name) const {
    bool any = false, found = false;
    // down counts too, so a press and release within one frame is still seen.
    for (size_t i = 0; i < axes_.size() && i < states_.size(); ++i)
        if (axes_[i].name == name) found = true, any = any || states_[i].held || states_[i].down;
    if (!found && !Has(name)) Log::Error("Input Button " + name + " is not setup.");
    return any;
}

bool InputAxes::GetButtonDown(const std::string& name) const {
    bool any = false;
    for (size_t i = 0; i < axes_.size() && i < states_.size(); ++i)
        if (axes_[i].name == name) any = any || states_[i].down;
    if (!Has(name)) Log::Error("Input Button " + name + " is not setup.");
    return any;
}

// One axis releasing is enough, even while another of the same name is still held.
bool InputAxes::GetButtonUp(const std::string& name) const {
    bool any = false;
    for (size_t i = 0; i < axes_.size() && i < states_.size(); ++i)
        if (axes_[i].name == name) any = any || states_[i].up;
    if (!Has(name)) Log::Error("Input Button " + name + " is not setup.");
    return any;
}

}  // namespace engine
