#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/render/rasterizer.h"
#include "engine/render/shaded_span_simd.h"
#include "engine/render/triangle_rows.h"
#include "engine/render/triangle_setup.h"

namespace engine {
namespace {

uint8_t Byte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// The one-colour span one pixel at a time: what the groups of four or eight
// must give bit for bit.
// With keys, an equal depth passes only for a key not below the stored one.
void SpanOnePixelAtATime(const TriangleSetup& s, Color32* out, float* depth, uint32_t* keys,
                               uint32_t key, int xs, int xe, float& l1, float& l2, float& z) {
    for (int x = xs; x <= xe; ++x, l1 += s.d1, l2 += s.d2, z += s.dz) {
        const float l0 = 1.0f - l1 - l2;
        if (s.depthTest && (z > depth[x] || z < 0.0f || z > 1.0f)) continue;
        if (s.depthTest && keys && z == depth[x] && key < keys[x]) continue;
        if (s.depthWrite) depth[x] = z;
        if (s.depthWrite && keys) keys[x] = key;
        if (!s.fog) {
            out[x] = Color32(Byte(s.flat.r), Byte(s.flat.g), Byte(s.flat.b), Byte(s.flat.a));
            continue;
        }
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

// Random triangles, fogged and not, in perspective and not (unfogged ones in
// perspective only: the others take the integer path), over stored depths that
// some pixels pass, some fail and some equal (with keys that win the tie or
// lose it): each group of four is the pixel loop's.
TEST(OpaqueShadedGroups, GiveThePixelsOfTheOnePixelLoop) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), wide(-0.5f, 1.5f);
    constexpr int kWidth = 128;
    int drawn = 0;
    for (int t = 0; t < 400; ++t) {
        RasterState st;
        st.fog = t % 6 != 1;
        st.perspective = t % 2 == 0 || !st.fog;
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
            const float l1 = unit(random), l2 = unit(random) * (1.0f - l1), z = wide(random);
            std::vector<float> depthA(kWidth), depthB;
            float own = z;  // the span's depth at x, stepped as it is
            for (int x = 0; x < kWidth; ++x) {
                const float pick = unit(random);
                depthA[x] = pick < 0.2f ? 2.0f : pick < 0.5f && x >= xs ? own : unit(random);
                if (x >= xs) own += s.dz;
            }
            depthB = depthA;
            const uint32_t key = 100;
            std::vector<uint32_t> keysA(kWidth), keysB;
            for (uint32_t& k : keysA) k = key - 1 + static_cast<uint32_t>(random() % 3);
            keysB = keysA;
            const bool keyed = t % 4 >= 2;
            uint32_t* const kA = keyed ? keysA.data() : nullptr;
            uint32_t* const kB = keyed ? keysB.data() : nullptr;
            std::vector<Color32> outA(kWidth, Color32(1, 2, 3, 4)), outB = outA;
            float l1A = l1, l2A = l2, zA = z, l1B = l1, l2B = l2, zB = z;
            const int rest =
                OpaqueShadedGroups(s, outA.data(), depthA.data(), kA, key, xs, xe, l1A, l2A, zA);
            ASSERT_GE(rest, xs);
            ASSERT_LE(rest, xe + 1);
            ASSERT_GT(rest, xe - 4) << "only a tail of under four is left";
            SpanOnePixelAtATime(s, outA.data(), depthA.data(), kA, key, rest, xe, l1A, l2A, zA);
            SpanOnePixelAtATime(s, outB.data(), depthB.data(), kB, key, xs, xe, l1B, l2B, zB);
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(outA[x], outB[x]) << "triangle " << t << " row " << y << " x " << x;
                ASSERT_EQ(depthA[x], depthB[x]) << "triangle " << t << " row " << y << " x " << x;
                ASSERT_EQ(keysA[x], keysB[x]) << "triangle " << t << " row " << y << " x " << x;
            }
            if (st.fog) {
                EXPECT_EQ(l1A, l1B);
                EXPECT_EQ(l2A, l2B);
            }
            EXPECT_EQ(zA, zB);
            drawn += xe - xs + 1;
        }
    }
    EXPECT_GT(drawn, 20000);
}

// A row's pixels, depths and keys over stored values that some of its
// pixels pass, some fail and some tie (with keys that win the tie or lose it).
struct RowBuffers {
    std::vector<Color32> out;
    std::vector<float> depth;
    std::vector<uint32_t> keys;
    RowBuffers(std::mt19937& random, int width, int xs, float z, float dz, uint32_t key) {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        out.assign(static_cast<size_t>(width), Color32(1, 2, 3, 4));
        float own = z;
        for (int x = 0; x < width; ++x) {
            const float pick = unit(random);
            depth.push_back(pick < 0.2f ? 2.0f : pick < 0.5f && x >= xs ? own : unit(random));
            keys.push_back(key - 1 + static_cast<uint32_t>(random() % 3));
            if (x >= xs) own += dz;
        }
    }
    ShadedRow Row(bool keyed, int xs, int xe, float l1, float l2, float z) {
        return ShadedRow{out.data(), depth.data(), keyed ? keys.data() : nullptr, xs, xe, l1, l2, z};
    }
};

// Rows drawn together, their tails then drawn by the pixel loop, give what
// each drawn alone gives: pixels, depths, keys and the sums at the end.
// Odd and even counts, many rows and few, rows of equal and of very
// different lengths, under a group and empty, keyed or not, fogged or not,
// in perspective or not.
TEST(OpaqueShadedRows, GiveEachRowWhatItGivesAlone) {
    std::mt19937 random(4711);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), wide(-0.5f, 1.5f);
    constexpr int kWidth = 160;
    const std::vector<std::vector<int>> rowLengths = {
        {64, 64}, {64, 63, 65}, {9, 120}, {120, 9, 8, 8}, {7, 40},   {3, 50, 2},
        {50, 0},  {0, 50},      {-1, 30}, {17, 16, 1},    {1, 1, 1}, {33},
        {64, 64, 64, 64}, {40, 72, 33, 100, 8}, {16, 0, 18, 19, 120, 21, 7, 23, 24},
        {9, 9, 9, 9, 9, 9, 9, 9}, {100, 3, 100, 100}};
    int drawn = 0;
    for (int t = 0; t < 120; ++t) {
        RasterState st;
        st.fog = t % 3 != 1;
        st.perspective = t % 2 == 0 || !st.fog;
        st.fogColor = Color(unit(random), unit(random), unit(random), 1);
        st.blend = false;
        st.depthTest = t % 5 != 0;
        st.depthWrite = t % 7 != 0;
        const Color colour(wide(random), wide(random), wide(random), wide(random));
        RasterVertex a = Vertex(random, colour), b = Vertex(random, colour),
                     c = Vertex(random, colour);
        TriangleSetup s{};
        if (!SetupTriangle(st, a, b, c, kWidth, kWidth, s)) continue;
        const bool keyed = t % 4 >= 2;
        const uint32_t key = 100;
        for (const std::vector<int>& lengths : rowLengths) {
            struct Start {
                int xs, xe;
                float l1, l2, z;
            };
            std::vector<Start> starts;
            std::vector<RowBuffers> together, alone;
            std::vector<ShadedRow> rows;
            std::mt19937 fill(random());
            for (int n : lengths) {
                const int xs = static_cast<int>(random() % 30);
                const float l1 = unit(random), l2 = unit(random) * (1 - l1), z = wide(random);
                starts.push_back({xs, xs + n - 1, l1, l2, z});
                together.emplace_back(fill, kWidth, xs, z, s.dz, key);
            }
            alone = together;
            for (size_t i = 0; i < lengths.size(); ++i) {
                const Start& r = starts[i];
                rows.push_back(together[i].Row(keyed, r.xs, r.xe, r.l1, r.l2, r.z));
            }
            OpaqueShadedRows(s, key, rows.data(), static_cast<int>(rows.size()));
            for (size_t i = 0; i < lengths.size(); ++i) {
                const Start& r = starts[i];
                ShadedRow& row = rows[i];
                float l1Alone = r.l1, l2Alone = r.l2, zAlone = r.z;
                uint32_t* const keysAlone = keyed ? alone[i].keys.data() : nullptr;
                const int rest = OpaqueShadedGroups(s, alone[i].out.data(), alone[i].depth.data(),
                                                    keysAlone, key, r.xs, r.xe, l1Alone, l2Alone,
                                                    zAlone);
                const std::string where = "triangle " + std::to_string(t) + " row " +
                                          std::to_string(i) + " of " + std::to_string(lengths[i]);
                ASSERT_GE(row.xs, r.xs) << where;
                ASSERT_GT(row.xs, r.xe - 4) << where << ": only a tail of under four is left";
                // The tails left to the pixel loop, then everything compared.
                SpanOnePixelAtATime(s, alone[i].out.data(), alone[i].depth.data(), keysAlone, key,
                                    rest, r.xe, l1Alone, l2Alone, zAlone);
                SpanOnePixelAtATime(s, row.out, row.depth, row.keys, key, row.xs, r.xe, row.l1,
                                    row.l2, row.z);
                if (st.fog) {
                    EXPECT_EQ(row.l1, l1Alone) << where;
                    EXPECT_EQ(row.l2, l2Alone) << where;
                }
                EXPECT_EQ(row.z, zAlone) << where;
                ASSERT_EQ(together[i].out, alone[i].out) << where;
                ASSERT_EQ(together[i].depth, alone[i].depth) << where;
                ASSERT_EQ(together[i].keys, alone[i].keys) << where;
                drawn += std::max(0, r.xe - r.xs + 1);
            }
        }
    }
    EXPECT_GT(drawn, 50000);
}

// Fogged spans whose colour and fog colour have their channels at the ends
// of [0, 1], next to them and beyond, with fog factors beyond both ends,
// give the pixel loop's bytes.
TEST(OpaqueShadedGroups, ChannelsAtTheEndsOfTheUnitRangeGiveThePixelLoopsBytes) {
    const float below1 = std::nextafter(1.0f, 0.0f), above0 = std::nextafter(0.0f, 1.0f);
    struct Colours {
        Color flat, fog;
    };
    const Colours cases[] = {
        {Color(1, 1, 1, 1), Color(0, 0, 0, 1)},
        {Color(0, 0, 0, 1), Color(1, 1, 1, 1)},
        {Color(below1, above0, 1, 1), Color(above0, below1, 0, 1)},
        {Color(0.3f, 0.7f, 1, 1), Color(0.7f, 0.3f, 1, 1)},
        {Color(1, 0.999f, 0.001f, 1), Color(0.001f, 1, 0.999f, 1)},
        {Color(1.05f, 0.5f, 0.5f, 1), Color(0, 0.5f, -0.05f, 1)},  // channels beyond: clamped
    };
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr int kWidth = 128;
    int drawn = 0;
    for (const Colours& colours : cases)
        for (int t = 0; t < 40; ++t) {
            RasterState st;
            st.fog = true, st.perspective = t % 2 == 0, st.blend = false;
            st.depthTest = st.depthWrite = true;
            st.fogColor = colours.fog;
            RasterVertex a = Vertex(random, colours.flat), b = Vertex(random, colours.flat),
                         c = Vertex(random, colours.flat);
            a.fog = -0.3f, b.fog = 1.4f;  // factors beyond both ends, clamped
            TriangleSetup s{};
            if (!SetupTriangle(st, a, b, c, kWidth, kWidth, s)) continue;
            for (int y = s.minY; y <= s.maxY; ++y) {
                int xs, xe;
                if (!TriangleRowSpan(s, y, xs, xe)) continue;
                const float l1 = unit(random), l2 = unit(random) * (1.0f - l1), z = unit(random);
                std::vector<float> depthA(kWidth, 2.0f), depthB = depthA;
                std::vector<Color32> outA(kWidth), outB(kWidth);
                float l1A = l1, l2A = l2, zA = z, l1B = l1, l2B = l2, zB = z;
                const int rest = OpaqueShadedGroups(s, outA.data(), depthA.data(), nullptr, 0, xs,
                                                    xe, l1A, l2A, zA);
                SpanOnePixelAtATime(s, outA.data(), depthA.data(), nullptr, 0, rest, xe, l1A, l2A, zA);
                SpanOnePixelAtATime(s, outB.data(), depthB.data(), nullptr, 0, xs, xe, l1B, l2B, zB);
                ASSERT_EQ(outA, outB) << "colours " << &colours - cases << " triangle " << t;
                drawn += xe - xs + 1;
            }
        }
    EXPECT_GT(drawn, 20000);
}

// A triangle drawn whole (its rows gathered and drawn together) gives the picture,
// depths and keys of the same triangle drawn one row at a time: odd and even
// row counts, rows left out behind stored depths, keyed and in order, masked.
TEST(DrawTriangleRows, DrawsTheRowsOfOneRowAtATime) {
    constexpr int kW = 150, kH = 130;
    std::mt19937 random(5150);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int tried = 0;
    for (int t = 0; t < 80; ++t) {
        RasterState st;
        st.perspective = t % 4 != 3;
        st.fog = t % 3 != 0 || !st.perspective;
        st.fogColor = Color(0.2f, 0.6f, 0.9f, 1);
        st.blend = false;
        st.depthTest = t % 6 != 5;
        st.depthWrite = true;
        st.mask = t % 8 == 7 ? MaskUse::VisibleOutside : MaskUse::None;
        const Color colour(unit(random), unit(random), unit(random), 1);
        const RasterVertex a = Vertex(random, colour), b = Vertex(random, colour),
                           c = Vertex(random, colour);
        TriangleSetup s{};
        if (!SetupTriangle(st, a, b, c, kW, kH, s)) continue;
        ++tried;
        const auto pixels = static_cast<size_t>(kW * kH);
        std::vector<Color32> outA(pixels, Color32(9, 9, 9, 9));
        std::vector<float> depthA(pixels);
        std::vector<uint32_t> keysA(pixels);
        std::vector<uint8_t> mask(pixels);
        const uint32_t key = t % 2 ? 50 : 0;
        for (size_t i = 0; i < pixels; ++i) {
            // Some rows nearer than the whole triangle: they are left out.
            const float near = (i / kW) % 5 == 0 ? -1.0f : 0.0f;
            depthA[i] = unit(random) < 0.3f ? 1.0f : unit(random) + near;
            keysA[i] = 49 + static_cast<uint32_t>(random() % 3);
            mask[i] = unit(random) < 0.2f ? 1 : 0;
        }
        std::vector<Color32> outB = outA;
        std::vector<float> depthB = depthA;
        std::vector<uint32_t> keysB = keysA;
        const RasterTarget whole{outA.data(), depthA.data(), mask.data(), keysA.data(), kW, kH};
        const RasterTarget rows{outB.data(), depthB.data(), mask.data(), keysB.data(), kW, kH};
        DrawTriangleRows(s, whole, 0, kH, {}, nullptr, 0, key);
        for (int y = 0; y < kH; ++y) DrawTriangleRows(s, rows, y, y + 1, {}, nullptr, 0, key);
        ASSERT_EQ(outA, outB) << "triangle " << t;
        ASSERT_EQ(depthA, depthB) << "triangle " << t;
        ASSERT_EQ(keysA, keysB) << "triangle " << t;
    }
    EXPECT_GT(tried, 40);
}

// The scan of stored depths gives the pixel-by-pixel answer for spans of
// every length and start (long ones take sixteen at a time, ending over
// depths already seen), with the one depth that is not below anywhere in
// the span, equal to the bound, or NaN.
TEST(AllDepthsBelow, IsTheAnswerOfEveryDepthInTurn) {
    std::mt19937 random(99);
    std::uniform_real_distribution<float> unit(0.0f, 0.5f);
    constexpr int kWidth = 300;
    constexpr float kLow = 0.6f;
    std::vector<float> depth(kWidth);
    int behind = 0, notBehind = 0;
    for (int t = 0; t < 4000; ++t) {
        for (float& d : depth) d = unit(random);
        const int xs = static_cast<int>(random() % 40);
        const int xe = std::min(kWidth - 1, xs + static_cast<int>(random() % 260));
        if (t % 4 != 0) {  // one depth that is not below: anywhere, often near the ends
            const int pick = static_cast<int>(random() % 5);
            const int x = pick == 0 ? xs : pick == 1 ? xe : pick == 2 ? xe - 3 : xs + static_cast<int>(random() % static_cast<unsigned>(xe - xs + 1));
            const float values[] = {kLow, 0.9f, std::nanf("")};
            depth[static_cast<size_t>(std::max(x, xs))] = values[random() % 3];
        }
        bool expected = true;
        for (int x = xs; x <= xe; ++x) expected = expected && depth[static_cast<size_t>(x)] < kLow;
        ASSERT_EQ(AllDepthsBelow(depth.data(), xs, xe, kLow), expected) << "span " << xs << ".." << xe;
        (expected ? behind : notBehind)++;
    }
    EXPECT_GT(behind, 500);
    EXPECT_GT(notBehind, 2000);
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
        RasterTarget target{pixels.data(), depth.data(), mask.data(), nullptr, kW, kH};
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

// Opaque 3D triangles are drawn nearest first; the picture is the one drawn
// in recorded order: crossing and coplanar ones (the later wins a tie) in
// perspective, fogged or not, one colour or shaded, frame after frame.
TEST(Rasterizer, DrawsOpaqueMeshesNearestFirstWithThePictureOfTheRecordedOrder) {
    constexpr int kW = 96, kH = 80;
    std::mt19937 random(31);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Rasterizer inOrder, nearestFirst;
    Texture2D a(kW, kH), b(kW, kH);
    for (int frame = 0; frame < 12; ++frame) {
        RasterState st;
        st.perspective = true;
        st.blend = false;
        st.depthTest = st.depthWrite = true;
        st.fog = frame % 2 == 0;
        st.fogColor = Color(0.3f, 0.5f, 0.7f, 1);
        std::vector<std::array<RasterVertex, 3>> triangles;
        for (int t = 0; t < 40; ++t) {
            std::array<RasterVertex, 3> tri;
            const Color colour(unit(random), unit(random), unit(random), 1);
            for (RasterVertex& v : tri) {
                v = Vertex(random, colour);
                if (frame % 3 == 1) v.color = Color(unit(random), unit(random), unit(random), 1);
            }
            triangles.push_back(tri);
            if (t % 4 == 0) {  // the same triangle again in another colour: every depth ties
                for (RasterVertex& v : tri) v.color = Color(unit(random), 0, 1, 1);
                triangles.push_back(tri);
            }
        }
        inOrder.Begin(a);
        nearestFirst.Begin(b);
        inOrder.ClearColor(Color::black, 0, 0, kW, kH);
        nearestFirst.ClearColor(Color::black, 0, 0, kW, kH);
        inOrder.Flush();
        for (const auto& tri : triangles) {
            inOrder.DrawTriangle(st, tri[0], tri[1], tri[2]);
            inOrder.Flush();  // one at a time: drawn as recorded
            nearestFirst.DrawTriangle(st, tri[0], tri[1], tri[2]);
        }
        // A flat probe drawn after shows the depths left behind.
        RasterState probe = st;
        probe.fog = false;
        RasterVertex p0, p1, p2;
        p0.x = -5, p0.y = -5, p1.x = 2 * kW, p1.y = -5, p2.x = -5, p2.y = 2 * kH;
        p0.z = p1.z = p2.z = 0.5f;
        inOrder.DrawTriangle(probe, p0, p1, p2);
        inOrder.Flush();
        nearestFirst.DrawTriangle(probe, p0, p1, p2);
        nearestFirst.Flush();
        ASSERT_EQ(a.pixels(), b.pixels()) << "frame " << frame;
    }
}

// A tie between ops that are drawn out of recorded order: B, recorded after
// A and nearer at every corner but the two it shares A's depth at, is drawn
// first; on the row through their horizontal top edges both depths are
// exactly 0.5. B keeps that row, as drawn in order.
TEST(Rasterizer, AnEqualDepthGoesToTheLaterRecordedOpWhicheverIsDrawnFirst) {
    constexpr int kW = 64, kH = 64;
    for (const bool fog : {false, true}) {
        RasterState st;
        st.perspective = true;
        st.blend = false;
        st.depthTest = st.depthWrite = true;
        st.fog = fog;
        auto vertex = [](float x, float y, float z, Color c) {
            RasterVertex v;
            v.x = x, v.y = y, v.z = z, v.color = c;
            return v;
        };
        const Color red(1, 0, 0, 1), green(0, 1, 0, 1);
        Rasterizer r;
        Texture2D image(kW, kH);
        r.Begin(image);
        r.ClearColor(Color::black, 0, 0, kW, kH);
        r.DrawTriangle(st, vertex(0, 10.5f, 0.5f, red), vertex(64, 10.5f, 0.5f, red),
                       vertex(0, 64, 0.9f, red));                       // A, 0.5 along its top
        r.DrawTriangle(st, vertex(4, 10.5f, 0.5f, green), vertex(40, 10.5f, 0.5f, green),
                       vertex(4, 50, 0.3f, green));                     // B, 0.5 along its top
        r.Flush();
        const Color32 atTopRow = image.pixels()[static_cast<size_t>(10 * kW + 10)];
        const Color32 below = image.pixels()[static_cast<size_t>(20 * kW + 10)];
        EXPECT_EQ(atTopRow, Color32(0, 255, 0, 255)) << "fog " << fog;
        EXPECT_EQ(below, Color32(0, 255, 0, 255)) << "fog " << fog;
    }
}

}  // namespace
}  // namespace engine
