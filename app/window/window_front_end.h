#pragma once
// The collection in a window: SDL2 opens a resizable portrait window,
// the session runs at the frame rate the game asks for, and each frame the
// renderer's image is presented.
#include "app/runner/options.h"

namespace app {

// True when SDL can open a window on this machine (a display, or the
// offscreen driver).
bool CanOpenWindow();

// Runs until the window closes, the game quits or --frames is reached.
// Returns the process exit status.
int RunWindow(const ProgramOptions& options);

}  // namespace app
