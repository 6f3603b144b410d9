#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
