#pragma once
// Draws the rows [y0, y1) of a set-up triangle into a colour and depth
// target. Each pixel's value depends only on the triangle and the pixel, so
// bands of rows can be drawn separately, in any order, with the same result.
#include <algorithm>
#include <cstdint>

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

// The same spans for rows firstRow, firstRow + 1, ... in turn: each edge's
// quotient and remainder are stepped from row to row in integers, so a row
// costs no division.
class TriangleRowSpans {
  public:
    TriangleRowSpans(const TriangleSetup& setup, int firstRow);
    // The span of the current row (false when none); then moves to the next.
    bool Next(int& xs, int& xe);

  private:
    // Per edge, E - bias = q * a + r with 0 <= r < a = |ex| (or, when ex is
    // 0, the value itself in q); each row adds ey, which is stepQ * a + stepR.
    struct Edge {
        int64_t q = 0, r = 0, a = 0, stepQ = 0, stepR = 0;
        enum class Bound : uint8_t { Row, Left, Right } bound = Bound::Row;
    };
    Edge edges_[3];
    int64_t minX_ = 0, maxX_ = 0;
};

inline bool TriangleRowSpans::Next(int& xsOut, int& xeOut) {
    int64_t xs = minX_, xe = maxX_;
    bool rowInside = true;
    for (Edge& e : edges_) {
        switch (e.bound) {
            case Edge::Bound::Row:  // value >= 0 on the whole row or nowhere
                rowInside = rowInside && e.q >= 0;
                e.q += e.stepQ;
                continue;
            case Edge::Bound::Left:  // n >= ceil(-value / a) = -floor(value / a)
                xs = std::max(xs, minX_ - e.q);
                break;
            case Edge::Bound::Right:  // n <= floor(value / a)
                xe = std::min(xe, minX_ + e.q);
                break;
        }
        e.q += e.stepQ, e.r += e.stepR;
        if (e.r >= e.a) e.r -= e.a, ++e.q;
    }
    if (!rowInside || xs > xe) return false;
    xsOut = static_cast<int>(xs), xeOut = static_cast<int>(xe);
    return true;
}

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
