#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/render/triangle_rows.h"
#include "engine/render/triangle_setup.h"

namespace engine {
namespace {

// A row's span is exactly the pixels whose centres pass all three edge
// tests: checked against the edge functions pixel by pixel, for triangles
// of every shape, size and slope, clipped and not.
TEST(TriangleRowSpan, IsThePixelsInsideAllThreeEdges) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> coordinate(-40.0f, 240.0f), small(-3.0f, 3.0f);
    int rows = 0;
    for (int t = 0; t < 1000; ++t) {
        RasterVertex a, b, c;
        a.x = coordinate(random), a.y = coordinate(random);
        const bool thin = t % 3 == 0;  // slivers: steep and shallow edges
        b.x = thin ? a.x + small(random) : coordinate(random);
        b.y = thin ? coordinate(random) : coordinate(random);
        c.x = coordinate(random), c.y = thin ? a.y + small(random) : coordinate(random);
        RasterState st;
        if (t % 4 == 1) st.clipX0 = 30, st.clipX1 = 170, st.clipY0 = 20, st.clipY1 = 150;
        TriangleSetup s{};
        if (!SetupTriangle(st, a, b, c, 200, 180, s)) continue;
        for (int y = s.minY; y <= s.maxY; ++y, ++rows) {
            int first = -1, last = -2;
            for (int x = s.minX; x <= s.maxX; ++x) {
                bool inside = true;
                for (int k = 0; k < 3; ++k)
                    inside = inside && s.e0[k] + s.ex[k] * (x - s.minX) + s.ey[k] * (y - s.minY) >=
                                           s.bias[k];
                if (inside) {
                    if (first < 0) first = x;
                    ASSERT_EQ(last < 0 || last == x - 1, true) << "a row is one run";
                    last = x;
                }
            }
            int xs = 0, xe = -1;
            const bool any = TriangleRowSpan(s, y, xs, xe);
            ASSERT_EQ(any, first >= 0) << "triangle " << t << " row " << y;
            if (any) {
                ASSERT_EQ(xs, first) << "triangle " << t << " row " << y;
                ASSERT_EQ(xe, last) << "triangle " << t << " row " << y;
            }
        }
    }
    EXPECT_GT(rows, 3000);
}

// Stepping from row to row gives every row's span as found alone, from any
// first row, for triangles of every slope (axis-aligned edges included) and
// coordinates far beyond the target.
TEST(TriangleRowSpans, StepToTheSameSpansAsEachRowAlone) {
    std::mt19937 random(777);
    std::uniform_real_distribution<float> coordinate(-40.0f, 240.0f), far(-9e5f, 9e5f);
    int rows = 0;
    for (int t = 0; t < 1500; ++t) {
        RasterVertex a, b, c;
        a.x = coordinate(random), a.y = coordinate(random);
        b.x = coordinate(random), b.y = coordinate(random);
        c.x = coordinate(random), c.y = coordinate(random);
        if (t % 5 == 0) b.y = a.y, c.x = a.x;  // a right angle, as a sprite's half
        if (t % 7 == 0) c.x = far(random), c.y = far(random);
        if (t % 11 == 0) a.x = std::round(a.x), b.x = a.x + 0.5f;  // steep
        TriangleSetup s{};
        if (!SetupTriangle(RasterState{}, a, b, c, 200, 180, s)) continue;
        const int first = s.minY + static_cast<int>(random() % static_cast<unsigned>(s.maxY - s.minY + 1));
        TriangleRowSpans spans(s, first);
        for (int y = first; y <= s.maxY; ++y, ++rows) {
            int xs = 0, xe = -1, stepXs = 0, stepXe = -1;
            const bool alone = TriangleRowSpan(s, y, xs, xe);
            ASSERT_EQ(spans.Next(stepXs, stepXe), alone) << "triangle " << t << " row " << y;
            if (alone) {
                ASSERT_EQ(stepXs, xs) << "triangle " << t << " row " << y;
                ASSERT_EQ(stepXe, xe) << "triangle " << t << " row " << y;
            }
        }
    }
    EXPECT_GT(rows, 20000);
}

// The span of the next row by a triangle's sides (shaded rows step this way).
bool NextWithin(TriangleRowSpans& spans, int& xs, int& xe) {
    if (spans.lefts() == 1 && spans.rights() == 2) return spans.NextWithin<1, 2>(xs, xe);
    if (spans.lefts() == 2 && spans.rights() == 1) return spans.NextWithin<2, 1>(xs, xe);
    if (spans.lefts() == 1 && spans.rights() == 1) return spans.NextWithin<1, 1>(xs, xe);
    ADD_FAILURE() << "a triangle with " << spans.lefts() << " left and " << spans.rights()
                  << " right edges";
    return false;
}

// Every triangle has one or two edges on each side, and stepped by its sides
// within the rows its horizontal edges leave, gives every row's span as
// found alone; rows outside those rows have none. Axis-aligned edges (top
// and bottom rows cut by them), slivers, corners far off, from any first row.
TEST(TriangleRowSpans, StepBySidesToTheSameSpansWithinTheRowsLeft) {
    std::mt19937 random(4242);
    std::uniform_real_distribution<float> coordinate(-40.0f, 240.0f), far(-9e5f, 9e5f);
    int rows = 0;
    for (int t = 0; t < 1500; ++t) {
        RasterVertex a, b, c;
        a.x = coordinate(random), a.y = coordinate(random);
        b.x = coordinate(random), b.y = coordinate(random);
        c.x = coordinate(random), c.y = coordinate(random);
        if (t % 3 == 0) b.y = a.y;                                // a horizontal edge
        if (t % 6 == 0) a.y = b.y = std::round(a.y) + 0.5f;      // through pixel centres
        if (t % 5 == 0) c.x = a.x;                                // a vertical one
        if (t % 7 == 0) c.x = far(random), c.y = far(random);
        TriangleSetup s{};
        if (!SetupTriangle(RasterState{}, a, b, c, 200, 180, s)) continue;
        const int first = s.minY + static_cast<int>(random() % static_cast<unsigned>(s.maxY - s.minY + 1));
        const TriangleRowSpans from(s, first);
        for (int y = first; y <= s.maxY; ++y) {
            int xs = 0, xe = -1;
            const bool any = TriangleRowSpan(s, y, xs, xe);
            if (y - first < from.rowsFrom() || y - first > from.rowsTo()) {
                ASSERT_FALSE(any) << "triangle " << t << " row " << y << " outside the rows left";
            }
        }
        const int within = first + static_cast<int>(std::max<int64_t>(0, from.rowsFrom()));
        TriangleRowSpans spans(s, within);
        for (int y = within; y <= s.maxY && y - first <= from.rowsTo(); ++y, ++rows) {
            int xs = 0, xe = -1, stepXs = 0, stepXe = -1;
            const bool alone = TriangleRowSpan(s, y, xs, xe);
            ASSERT_EQ(NextWithin(spans, stepXs, stepXe), alone) << "triangle " << t << " row " << y;
            if (alone) {
                ASSERT_EQ(stepXs, xs) << "triangle " << t << " row " << y;
                ASSERT_EQ(stepXe, xe) << "triangle " << t << " row " << y;
            }
        }
    }
    EXPECT_GT(rows, 20000);
}

}  // namespace
}  // namespace engine
