#pragma once
// Draws the rows [y0, y1) of a set-up triangle into a colour and depth
// target. Each pixel's value depends only on the triangle and the pixel, so
// bands of rows can be drawn separately, in any order, with the same result.
#include "engine/render/triangle_setup.h"

namespace engine {

struct RasterTarget {
    Color32* pixels = nullptr;
    float* depth = nullptr;
    uint8_t* mask = nullptr;
    int width = 0, height = 0;
};

void DrawTriangleRows(const TriangleSetup& setup, const RasterTarget& target, int y0, int y1);

}  // namespace engine
