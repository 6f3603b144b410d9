#pragma once
// Translates SDL's events into the engine's raw input: the left mouse button
// is finger 0 (the engine derives mouse button 0 from it), the other buttons
// stay mouse buttons, Escape and the platform back key are the back key.
#include <optional>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/input/input.h"

namespace app {

// windowHeight flips SDL's top-left origin to the engine's bottom-left;
// scale maps window points to drawable pixels.
std::vector<engine::RawInputEvent> MapSdlEvent(const SDL_Event& event, int windowHeight, float scale,
                                               bool& leftHeld);
engine::KeyCode MapSdlKey(SDL_Keycode key);

}  // namespace app
