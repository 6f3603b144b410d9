#pragma once
// The engine's touch list as the touch controllers read it.
#include "engine/input/input.h"

namespace UniButton {

struct TouchUtility {
    static inline bool deactivateMultiTouch = false;
    static bool MultiTouchEnabled();
    static bool TryGetTouchByFingerId(int fingerId, engine::Touch& out);
};

}  // namespace UniButton
