/*
 * Looks up touches by finger in the current world's input and combines its multi-touch setting
 * with a static off switch.
 */
#include "framework/button/touch_utility.h"

#include "engine/core/world.h"

namespace UniButton {

bool TouchUtility::MultiTouchEnabled() {
    return engine::World::Current().input().multiTouchEnabled && !deactivateMultiTouch;
}

// Leaves out unchanged when no touch has the ID.
bool TouchUtility::TryGetTouchByFingerId(int fingerId, engine::Touch& out) {
    for (const engine::Touch& t : engine::World::Current().input().touches())
        if (t.fingerId == fingerId) {
            out = t;
            return true;
        }
    return false;
}

}  // namespace UniButton
