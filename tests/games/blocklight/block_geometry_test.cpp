// Outline strips, fills and the crack cut, as tables; no vertex is NaN.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/log.h"
#include "games/blocklight/block_geometry.h"

namespace blocklight {
namespace {

using engine::Vector2;

// True when every position and UV component is a finite number, so infinity fails as well as NaN.
// An empty mesh passes.
bool Finite(const MeshData& m) {
    for (auto& v : m.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    for (auto& u : m.uv)
        if (!std::isfinite(u.x) || !std::isfinite(u.y)) return false;
    return true;
}

TEST(Outline, SegmentLayout) {
    LineGeometry g(OutlineSettings{});
    g.Segment({0, 0}, {2, 0}, false);
    const MeshData& m = g.mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(m.vertices[0].y, 0.4f);  // left of travel: the higher v
    EXPECT_FLOAT_EQ(m.uv[0].y, 0.5f);
    EXPECT_FLOAT_EQ(m.uv[2].x, 1);  // shorter than 1 / uvScale: one full repeat
    // The two triangles share the edge between vertices 1 and 2 and run along it in opposite
    // directions, which gives both the same winding.
    EXPECT_EQ(m.triangles, (std::vector<int>{0, 2, 1, 1, 2, 3}));
}

// Each case contains a stretch without length, where normalising a direction would divide by zero.
TEST(Outline, ZeroLengthSegmentsAddNothing) {
    struct Case {
        const char* what;
        std::function<void(LineGeometry&)> build;
    };
    // A spiked stretch from 0.7 to 0.7 has no length although the side is marked as spiked.
    SpikeSetup same[4] = {{true, 0.7f, 0.7f}, {}, {}, {}};
    SpikeSetup none[4] = {};
    const std::vector<Case> cases = {
        {"point segment", [](LineGeometry& g) { g.Segment({1, 1}, {1, 1}, true); }},
        {"clamped 0.7 to 0.7 spikes", [&](LineGeometry& g) { g.Quad(4, 2, same); }},
        {"zero box", [&](LineGeometry& g) { g.Quad(0, 0, none); }},
        {"circle without spikes", [](LineGeometry& g) { g.Circle(1, 1, 1); }},
        {"circle with an empty arc", [](LineGeometry& g) { g.Circle(1, 0.5f, 0.5f); }},
        {"polygon with a repeated corner", [](LineGeometry& g) {
             g.Polygon({{{0, 0}, true}, {{0, 0}, true}, {{1, 0}, true}, {{0, 1}, false}});
         }},
        {"crack at the centre", [](LineGeometry& g) { g.Exploding(2, 2, CrackEdges({2, 2}, {{0, 0}})); }},
    };
    for (const Case& c : cases) {
        LineGeometry g(OutlineSettings{});
        c.build(g);
        EXPECT_TRUE(Finite(g.mesh())) << c.what;
        // Strip vertices come in pairs, so an odd count would mean half a pair was added. The mesh
        // need not be empty: the polygon with a repeated corner still has sides of real length.
        EXPECT_EQ(g.mesh().vertices.size() % 2, 0u) << c.what;
    }
}

TEST(Outline, QuadSidesAndSpikedStretches) {
    SpikeSetup sides[4] = {{true, 1, 0}, {}, {}, {}};
    LineGeometry g(OutlineSettings{});
    // Three segments on each of four sides make 12, and each segment has four vertices of its own,
    // 48 in all.
    g.Quad(4, 2, sides);
    // top: grace, spiked middle, grace; the other three: grace, plain, grace.
    EXPECT_EQ(g.mesh().vertices.size(), 4u * 12);
    int spiked = 0;
    // A plain outer edge has v = 0.5, as in SegmentLayout, so a larger v marks a spiked vertex.
    for (auto& u : g.mesh().uv) spiked += u.y > 0.5f ? 1 : 0;
    EXPECT_EQ(spiked, 2);  // one spiked segment: its two outer vertices
}

TEST(Outline, CircleBands) {
    OutlineSettings s;
    s.circlePartitions = 8;
    LineGeometry plain(s);
    plain.Circle(1, 1, 1);
    EXPECT_EQ(plain.mesh().vertices.size(), 2u * 9);  // n pairs and the closing one
    LineGeometry spiked(s);
    spiked.Circle(1, 0.25f, 0.75f);
    // With 8 partitions the plain circle has 9 pairs. The band from 0.25 to 0.75 starts and ends
    // inside the circle, so there are 11 pairs, or 22 vertices.
    EXPECT_EQ(spiked.mesh().vertices.size(), 2u * 11);  // two band changes add a pair each
    EXPECT_TRUE(Finite(spiked.mesh()));
}

TEST(Fill, PolygonNeedsThreeCorners) {
    EXPECT_TRUE(PolygonFill({{0, 0}, {1, 0}}).triangles.empty());
    // A fill of n vertices has n - 2 triangles: four corners give two triangles, or 6 indices.
    EXPECT_EQ(PolygonFill({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).triangles.size(), 6u);
    // The same count holds here: 9 vertices give 7 triangles. The first vertex lies straight up at
    // the radius, 2.
    MeshData c = CircleFill(2, 8);
    EXPECT_EQ(c.vertices.size(), 9u);
    EXPECT_EQ(c.triangles.size(), 3u * 7);
    EXPECT_FLOAT_EQ(c.vertices[0].y, 2);
}

TEST(Cracks, EdgesReachTheBorder) {
    struct Case {
        Vector2 point;
        int side;
        Vector2 end;
    };
    // The box is 4 by 2, so its borders are x = ±2 and y = ±1. The ray from the centre through the
    // point is extended to the first border: {0.5, 0.5} doubles to {1, 1} and meets the top while
    // x is still short of 2. Sides are numbered top 0, right 1, bottom 2, left 3.
    const std::vector<Case> cases = {
        {{0, 0.5f}, 0, {0, 1}},
        {{0.5f, 0}, 1, {2, 0}},
        {{0, -0.5f}, 2, {0, -1}},
        {{-1, 0}, 3, {-2, 0}},
        {{0.5f, 0.5f}, 0, {1, 1}},  // towards a corner: top before right
        {{0, 0}, 0, {0, 0}},        // the centre: no length
    };
    for (const Case& c : cases) {
        auto e = CrackEdges({4, 2}, {c.point});
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].side, c.side) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(e[0].end.x, c.end.x, 1e-5);
        EXPECT_NEAR(e[0].end.y, c.end.y, 1e-5);
    }
}

TEST(Cracks, PieceCounts) {
    std::vector<Vector2> three = {{-1, 0.3f}, {1, 0.3f}, {0, -0.5f}};
    std::vector<Vector2> four = {{-1, 0.4f}, {1, 0.4f}, {1, -0.4f}, {-1, -0.4f}};
    // From three points on, these cases give one piece more than there are points. Two opposite
    // points halve the box, and one point yields no pieces at all.
    EXPECT_EQ(CrackPieces({5, 2}, three).size(), 4u);
    EXPECT_EQ(CrackPieces({5, 2}, four).size(), 5u);
    EXPECT_EQ(CrackPieces({5, 2}, {{0, 0.5f}, {0, -0.5f}}).size(), 2u);
    EXPECT_TRUE(CrackPieces({5, 2}, {{0, 0.5f}}).empty());
    for (auto& poly : CrackPieces({5, 2}, four))
        for (Vector2 v : poly) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

}  // namespace
}  // namespace blocklight
