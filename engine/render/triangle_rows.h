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
    bool Next(int& xs, int& xe) {
        const int64_t row = row_++;
        int64_t first = minX_, last = maxX_;
        // The left edges come first (lefts_ of them), then the right ones.
        // The carry is taken without a branch: it is as likely as not.
        for (int i = 0; i < columns_; ++i) {
            Edge& e = edges_[i];
            if (i < lefts_)
                first = std::max(first, minX_ - e.q);  // n >= ceil(-value / a)
            else
                last = std::min(last, minX_ + e.q);  // n <= floor(value / a)
            e.r += e.stepR;
            const bool carry = e.r >= e.a;
            e.r -= carry ? e.a : 0;
            e.q += e.stepQ + (carry ? 1 : 0);
        }
        if (row < rowFrom_ || row > rowTo_ || first > last) return false;
        xs = static_cast<int>(first), xe = static_cast<int>(last);
        return true;
    }

    // The edges bounding the first pixel (ex > 0) and the last one: one and
    // two, two and one, or one each (beside a horizontal edge).
    int lefts() const { return lefts_; }
    int rights() const { return columns_ - lefts_; }
    // The rows, counted from firstRow, that horizontal edges leave: no row
    // outside [rowsFrom(), rowsTo()] has a span.
    int64_t rowsFrom() const { return rowFrom_; }
    int64_t rowsTo() const { return rowTo_; }
    // Next for a triangle of kLefts left and kRights right edges on a row
    // within those rows, with no test of either: the same span, for less.
    // Not to be mixed with Next on one object.
    template <int kLefts, int kRights>
    bool NextWithin(int& xs, int& xe) {
        int64_t first = minX_, last = maxX_;
        for (int i = 0; i < kLefts; ++i) first = std::max(first, minX_ - edges_[i].q);
        for (int i = kLefts; i < kLefts + kRights; ++i) last = std::min(last, minX_ + edges_[i].q);
        for (int i = 0; i < kLefts + kRights; ++i) {
            Edge& e = edges_[i];
            e.r += e.stepR;
            const bool carry = e.r >= e.a;
            e.r -= carry ? e.a : 0;
            e.q += e.stepQ + (carry ? 1 : 0);
        }
        if (first > last) return false;
        xs = static_cast<int>(first), xe = static_cast<int>(last);
        return true;
    }

  private:
    // An edge that is not horizontal bounds each row on one side: the pixel
    // minX + n is inside when value + ex * n >= 0, value being the row's edge
    // value at minX less the bias. value = q * a + r with 0 <= r < a = |ex|;
    // each row adds ey = stepQ * a + stepR.
    struct Edge {
        int64_t q = 0, r = 0, a = 1, stepQ = 0, stepR = 0;
        bool left = false;  // ex > 0: bounds the first pixel; else the last
    };
    Edge edges_[3];
    int columns_ = 0, lefts_ = 0;
    int64_t minX_ = 0, maxX_ = 0;
    // Rows counted from firstRow; horizontal edges leave only [rowFrom_, rowTo_].
    int64_t row_ = 0, rowFrom_ = 0, rowTo_ = INT64_MAX;
};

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
