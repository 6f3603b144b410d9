#pragma once
// The current world's screen: its size in pixels, density, safe area, and
// requests for another rendering resolution.
#include "engine/math/geometry.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static bool fullScreen();
    // Draws the frame at width x height from now on (the window scales it to
    // its size); width and height read the new size at once and the safe area
    // scales with it. Sizes below 1 are refused.
    static void SetResolution(int width, int height, bool fullScreen);
};

}  // namespace engine
