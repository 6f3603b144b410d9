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
    // For ops drawn out of their recorded order: the recording position of
    // the op that wrote each depth (0: a clear).
    uint32_t* depthKeys = nullptr;
    int width = 0, height = 0;
};

// Cached samples of a triangle (sample_cache.h): row r of its bounds starts
// at samples + rowStart[r]. With fill set the rows are sampled into the
// cache as they are drawn; otherwise they are read from it.
struct SampleRows {
    Color32* samples = nullptr;  // none: sample while drawing
    const uint32_t* rowStart = nullptr;
    bool fill = false;
};

// The pixels [xs, xe] row y of the triangle covers; false when none.
bool TriangleRowSpan(const TriangleSetup& setup, int y, int& xs, int& xe);

// Rows y with opIndex < rowFirstOp[y] are hidden by later ops and left out.
// A depthKey (the op's recording position, from 1) draws an opaque op out
// of its recorded order with the outcome of drawing it in order: at an equal
// depth the op with the greater key wins (target.depthKeys keeps the key of
// the depth's writer). Only for ops drawn by the general span (not `fast`,
// no sample cache, no mask) that test and write depth without blending.
void DrawTriangleRows(const TriangleSetup& setup, const RasterTarget& target, int y0, int y1,
                      const SampleRows& cached = {}, const int* rowFirstOp = nullptr,
                      int opIndex = 0, uint32_t depthKey = 0);

}  // namespace engine
