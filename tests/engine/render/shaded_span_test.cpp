#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/render/shaded_span_simd.h"
#include "engine/render/triangle_rows.h"
#include "engine/render/triangle_setup.h"

namespace engine {
namespace {

uint8_t Byte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// The fogged one-colour span one pixel at a time: what the groups of four
// must give bit for bit.
void FoggedSpanOnePixelAtATime(const TriangleSetup& s, Color32* out, float* depth, int xs, int xe,
                               float& l1, float& l2, float& z) {
    for (int x = xs; x <= xe; ++x, l1 += s.d1, l2 += s.d2, z += s.dz) {
        const float l0 = 1.0f - l1 - l2;
        if (s.depthTest && (z > depth[x] || z < 0.0f || z > 1.0f)) continue;
        float q = 1.0f;
        if (s.perspective) {
            const float w = l0 * s.iw[0] + l1 * s.iw[1] + l2 * s.iw[2];
            q = w != 0 ? 1.0f / w : 0.0f;
        }
        const float f =
            std::clamp((s.A[0][6] * l0 + s.A[1][6] * l1 + s.A[2][6] * l2) * q, 0.0f, 1.0f);
        const Color& c = s.flat;
        const Color& fog = s.fogColor;
        out[x] = Color32(Byte(fog.r + (c.r - fog.r) * f), Byte(fog.g + (c.g - fog.g) * f),
                         Byte(fog.b + (c.b - fog.b) * f), Byte(c.a));
        if (s.depthWrite) depth[x] = z;
    }
}

RasterVertex Vertex(std::mt19937& random, const Color& colour) {
    std::uniform_real_distribution<float> pos(-20.0f, 140.0f), unit(-0.2f, 1.2f), w(0.05f, 4.0f);
    RasterVertex v;
    v.x = pos(random), v.y = pos(random), v.z = unit(random), v.invW = w(random);
    v.color = colour;
    v.fog = unit(random);
    return v;
}

// Random fogged triangles, in perspective and not, over stored depths that
// some pixels pass and some fail: each group of four is the pixel loop's.
TEST(OpaqueShadedGroups, GiveThePixelsOfTheOnePixelLoop) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), wide(-0.5f, 1.5f);
    constexpr int kWidth = 128;
    int drawn = 0;
    for (int t = 0; t < 400; ++t) {
        RasterState st;
        st.perspective = t % 2 == 0;
        st.fog = true;
        st.fogColor = Color(unit(random), unit(random), unit(random), 1);
        st.blend = false;
        st.depthTest = t % 5 != 0;
        st.depthWrite = t % 3 != 0;
        const Color colour(wide(random), wide(random), wide(random), wide(random));
        RasterVertex a = Vertex(random, colour), b = Vertex(random, colour),
                     c = Vertex(random, colour);
        if (t % 7 == 0) a.invW = b.invW = c.invW = 0.0f;  // no weight anywhere: q is 0
        TriangleSetup s{};
        if (!SetupTriangle(st, a, b, c, kWidth, kWidth, s)) continue;
        ASSERT_TRUE(OpaqueShadedGroupsApply(s));
        for (int y = s.minY; y <= s.maxY; ++y) {
            int xs, xe;
            if (!TriangleRowSpan(s, y, xs, xe)) continue;
            std::vector<float> depthA(kWidth), depthB;
            for (float& d : depthA) d = unit(random) < 0.2f ? 2.0f : unit(random);
            depthB = depthA;
            std::vector<Color32> outA(kWidth, Color32(1, 2, 3, 4)), outB = outA;
            const float l1 = unit(random), l2 = unit(random) * (1.0f - l1), z = wide(random);
            float l1A = l1, l2A = l2, zA = z, l1B = l1, l2B = l2, zB = z;
            const int rest = OpaqueShadedGroups(s, outA.data(), depthA.data(), xs, xe, l1A, l2A, zA);
            ASSERT_TRUE(rest == xs || (rest - xs) % 4 == 0);
            ASSERT_LE(rest, xe + 1);
            ASSERT_GT(rest, xe - 4) << "only a tail of under four is left";
            FoggedSpanOnePixelAtATime(s, outA.data(), depthA.data(), rest, xe, l1A, l2A, zA);
            FoggedSpanOnePixelAtATime(s, outB.data(), depthB.data(), xs, xe, l1B, l2B, zB);
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(outA[x], outB[x]) << "triangle " << t << " row " << y << " x " << x;
                ASSERT_EQ(depthA[x], depthB[x]) << "triangle " << t << " row " << y << " x " << x;
            }
            EXPECT_EQ(l1A, l1B);
            EXPECT_EQ(l2A, l2B);
            EXPECT_EQ(zA, zB);
            drawn += xe - xs + 1;
        }
    }
    EXPECT_GT(drawn, 20000);
}

// Spans behind what is stored are left out, but never one with a pixel
// whose stored depth equals its own (an equal depth passes).
TEST(DrawTriangleRows, LeavesOutOnlySpansBehindEveryStoredDepth) {
    constexpr int kW = 160, kH = 120;
    std::mt19937 random(77);
    int tried = 0;
    for (int t = 0; t < 60; ++t) {
        RasterState st;
        st.perspective = true;
        st.blend = false;
        st.depthTest = st.depthWrite = true;
        st.fog = t % 2 == 0;
        const Color colour(0.8f, 0.4f, 0.2f, 1);
        const RasterVertex a = Vertex(random, colour), b = Vertex(random, colour),
                           c = Vertex(random, colour);
        TriangleSetup s{};
        if (!SetupTriangle(st, a, b, c, kW, kH, s)) continue;
        ++tried;
        std::vector<Color32> pixels(kW * kH);
        std::vector<float> depth(kW * kH, 1.0f);
        std::vector<uint8_t> mask(kW * kH);
        RasterTarget target{pixels.data(), depth.data(), mask.data(), kW, kH};
        DrawTriangleRows(s, target, 0, kH);
        const std::vector<Color32> first = pixels;
        const std::vector<float> own = depth;

        // Its own depths stored: every pixel passes again.
        std::fill(pixels.begin(), pixels.end(), Color32());
        DrawTriangleRows(s, target, 0, kH);
        ASSERT_EQ(pixels, first) << "triangle " << t;

        // Nearer than its own everywhere: nothing; equal at the pixel of
        // each row where it is nearest (which a bound taken from the
        // wrong end would miss): that pixel alone.
        for (size_t i = 0; i < depth.size(); ++i) depth[i] = own[i] - 0.01f;
        std::vector<size_t> kept;
        for (int y = 0; y < kH; y += 2) {
            size_t nearest = 0;
            bool any = false;
            for (int x = 0; x < kW; ++x) {
                const auto i = static_cast<size_t>(y * kW + x);
                if (first[i] != Color32() && (!any || own[i] < own[nearest])) nearest = i, any = true;
            }
            if (any) depth[nearest] = own[nearest], kept.push_back(nearest);
        }
        std::fill(pixels.begin(), pixels.end(), Color32());
        DrawTriangleRows(s, target, 0, kH);
        for (size_t i = 0; i < pixels.size(); ++i) {
            const bool wanted = std::find(kept.begin(), kept.end(), i) != kept.end();
            ASSERT_EQ(pixels[i], wanted ? first[i] : Color32()) << "triangle " << t << " pixel " << i;
        }
    }
    EXPECT_GT(tried, 30);
}

}  // namespace
}  // namespace engine
