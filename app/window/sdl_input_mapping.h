#pragma once
// Translates SDL's events into the engine's raw input: the left mouse button
// is finger 0 (the engine derives mouse button 0 from it), the other buttons
// stay mouse buttons, touch-screen fingers take the lowest free finger ids,
// Escape and the platform back key are the back key.
#include <cstdint>
#include <map>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/input/input.h"

namespace app {

struct WindowSize {
    int windowHeight = 0;  // in window points; flips SDL's top-left origin
    float scale = 1.0f;    // window points to drawable pixels
    int pixelWidth = 0;    // the drawable, for touch positions given as fractions
    int pixelHeight = 0;
};

class SdlInputMapper {
public:
    std::vector<engine::RawInputEvent> Map(const SDL_Event& event, const WindowSize& size);

private:
    int FingerFor(SDL_FingerID finger, bool create);
    bool leftHeld_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

engine::KeyCode MapSdlKey(SDL_Keycode key);

}  // namespace app
