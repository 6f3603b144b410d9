#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "engine/render/triangle_setup.h"

namespace engine {
namespace {

// Vertex coordinates are rounded to sub-pixels as std::llround does, halves
// away from zero: values next to every half, tiny ones, both signs, the
// largest a vertex may have, and random bit patterns in range.
TEST(RoundToNearestAway, IsLlroundOverTheVertexRange) {
    std::vector<float> values = {0.0f, -0.0f, 0.5f, -0.5f, 1.5f, -1.5f, 2.5f, -2.5f,
                                 1e-30f, -1e-30f, 0.49999997f, -0.49999997f, 268435440.0f,
                                 -268435440.0f, 8388607.5f, -8388607.5f, 4194303.75f};
    for (float v : {0.5f, 1.5f, 2.5f, 1000.5f, 65535.5f, 4194303.5f, 8388607.5f}) {
        values.push_back(std::nextafter(v, 0.0f)), values.push_back(std::nextafter(v, 1e9f));
        values.push_back(-std::nextafter(v, 0.0f)), values.push_back(-std::nextafter(v, 1e9f));
    }
    std::mt19937 random(5);
    for (int i = 0; i < 200000; ++i) {
        uint32_t bits = static_cast<uint32_t>(random());
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v) && std::fabs(v) < 268435456.0f) values.push_back(v);
    }
    for (float v : values) ASSERT_EQ(RoundToNearestAway(v), std::llround(v)) << v;
}

// Whether the pixel's centre passes all three edge tests (the edge
// functions hold for any pixel, inside the bounds or not).
bool Inside(const TriangleSetup& s, int x, int y) {
    for (int k = 0; k < 3; ++k)
        if (s.e0[k] + s.ex[k] * (x - s.minX) + s.ey[k] * (y - s.minY) < s.bias[k]) return false;
    return true;
}

// A triangle's bounds keep only the rows and columns its pixel centres can
// be in and never lose a pixel: every pixel of the target (and of the clip)
// whose centre the triangle covers lies in them. Small triangles with
// corners anywhere in a pixel or on its centre, long ones reaching far left
// or right, steep and shallow, clipped or not.
TEST(SetupTriangle, BoundsKeepEveryPixelInside) {
    constexpr int kW = 160, kH = 120;
    std::mt19937 random(8080);
    std::uniform_real_distribution<float> onScreen(-10.0f, 170.0f), far(-4000.0f, 4000.0f),
        nudge(-0.6f, 0.6f);
    for (int t = 0; t < 1500; ++t) {
        RasterVertex v[3];
        for (RasterVertex& p : v) p.x = onScreen(random), p.y = onScreen(random);
        if (t % 6 == 5) {  // small, on the target: corners anywhere within a pixel
            for (RasterVertex& p : v) p.x = v[0].x + nudge(random) * 6, p.y = v[0].y + nudge(random) * 6;
        } else {
            v[t % 3].x = far(random);
            if (t % 2 == 0) v[(t + 1) % 3].x = far(random);
        }
        if (t % 5 == 0) v[(t + 2) % 3].y = v[t % 3].y + nudge(random);  // a sliver
        if (t % 7 == 0) v[t % 3].x = std::round(v[t % 3].x) + 0.5f;     // on a column's centre
        if (t % 3 != 2) {  // a corner on the target at a pixel's centre, which it may cover
            RasterVertex& corner = v[(t + 1 + t / 3) % 3];
            corner.x = std::round(onScreen(random)) + 0.5f, corner.y = std::round(corner.y) + 0.5f;
        }
        RasterState st;
        if (t % 4 == 1) st.clipX0 = 30, st.clipX1 = 131, st.clipY0 = 10, st.clipY1 = 100;
        TriangleSetup s{};
        if (!SetupTriangle(st, v[0], v[1], v[2], kW, kH, s)) continue;
        const int x0 = std::max(st.clipX0, 0), x1 = std::min(st.clipX1, kW);
        const int y0 = std::max(st.clipY0, 0), y1 = std::min(st.clipY1, kH);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Inside(s, x, y)) {
                    ASSERT_TRUE(y >= s.minY && y <= s.maxY && x >= s.minX && x <= s.maxX)
                        << "triangle " << t << " pixel " << x << ", " << y;
                }
    }
    // Corners short of the centres of the pixels they lie in: row 10 (centre
    // 10.5, above the top at 10.7) and row and column 20 are left out.
    RasterVertex a, b, c;
    a.x = 10.2f, a.y = 10.7f, b.x = 20.3f, b.y = 10.7f, c.x = 10.2f, c.y = 20.2f;
    TriangleSetup s{};
    ASSERT_TRUE(SetupTriangle(RasterState{}, a, b, c, kW, kH, s));
    EXPECT_EQ(s.minX, 10);
    EXPECT_EQ(s.maxX, 19);
    EXPECT_EQ(s.minY, 11);
    EXPECT_EQ(s.maxY, 19);
}

}  // namespace
}  // namespace engine
