// Ear clipping and the merge into convex pieces.
#include "engine/physics2d/triangulation.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "engine/physics2d/convex_decomposition.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Twice the signed area of the triangle a, b, c: positive when counter-clockwise, negative when
// clockwise, zero when the points are on one line. For (0,0), (1,0), (0,1) it gives 1 * 1 - 0 * 0
// = 1.
float Area2(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

struct Shape {
    const char* name;
    std::vector<Vector2> points;
    int triangles;  // expected count; 0 means empty with a warning
};

class Triangulation : public ::testing::TestWithParam<Shape> {
  protected:
    engine::testing::Harness h;  // captures the log
};

TEST_P(Triangulation, CoversThePolygonWithCounterClockwiseTriangles) {
    const Shape& s = GetParam();
    std::vector<int> tris = Triangulate(s.points);
    // A refused outline must do both: return nothing and leave a warning in the log.
    if (s.triangles == 0) {
        EXPECT_TRUE(tris.empty());
        EXPECT_TRUE(h.Logged("Triangulate:"));
        return;
    }
    ASSERT_EQ(tris.size() % 3, 0u);
    // An outline of n distinct vertices takes n - 2 triangles, so the L with its six corners gives
    // 4.
    EXPECT_EQ(static_cast<int>(tris.size() / 3), s.triangles);
    float total = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(tris[i + k], 0);
            ASSERT_LT(tris[i + k], static_cast<int>(s.points.size()));
        }
        float a = Area2(s.points[tris[i]], s.points[tris[i + 1]], s.points[tris[i + 2]]);
        // Strictly greater than zero, so a flat triangle fails just like a clockwise one.
        EXPECT_GT(a, 0) << "triangle " << i / 3 << " is not counter-clockwise";
        total += a;
    }
    // Both sides are doubled areas. The absolute value is needed because a clockwise outline has a
    // negative signed area, while the triangles come out counter-clockwise either way. The L
    // covers 3 units, so both sides are 6.
    EXPECT_NEAR(total, std::fabs(SignedArea2(s.points)), 1e-4f);
    EXPECT_FALSE(h.Logged("Triangulate:"));
}

const std::vector<Vector2> kSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<Vector2> kL{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

// Each name becomes part of a test name, so it has to be unique and made of letters and digits. In
// RepeatedAndClosed the doubled corner and the closing point drop out, which leaves four vertices
// and two triangles.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Triangulation,
    ::testing::Values(Shape{"ConvexSquare", kSquare, 2},
                      Shape{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2},
                      Shape{"ConcaveL", kL, 4}, Shape{"ClockwiseL", {kL.rbegin(), kL.rend()}, 4},
                      // The reflex vertex of an arrow must not be clipped first.
                      Shape{"Arrow", {{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}}, 2},
                      // A point along an edge is a vertex like any other; no sliver triangles.
                      Shape{"CollinearEdge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 3},
                      Shape{
                          "RepeatedAndClosed", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 2},
                      Shape{"TwoPoints", {{0, 0}, {1, 1}}, 0},
                      Shape{"AllCollinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0},
                      Shape{"NotANumber", {{0, 0}, {1, 0}, {NAN, 1}}, 0}, Shape{"Empty", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the turn at each corner, wrapping around at the end of the ring. The ring must be
// counter-clockwise; the small tolerance lets corners on a straight edge pass.
bool Convex(const std::vector<Vector2>& pts, const std::vector<int>& ring) {
    for (size_t i = 0; i < ring.size(); ++i)
        if (Area2(pts[ring[i]], pts[ring[(i + 1) % ring.size()]],
                  pts[ring[(i + 2) % ring.size()]]) < -1e-5f)
            return false;
    return true;
}

TEST(ConvexDecomposition, MergesIntoConvexPiecesOfAtMostEightThatCoverThePolygon) {
    engine::testing::Harness h;
    // A comb: a concave outline with four teeth.
    std::vector<Vector2> comb{{0, 0}, {9, 0}, {9, 3}, {8, 3}, {8, 1}, {6, 1}, {6, 3}, {5, 3},
                              {5, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    auto pieces = DecomposeConvex(comb, 8);
    ASSERT_GT(pieces.size(), 1u);
    float total = 0;
    std::set<int> used;
    for (const auto& ring : pieces) {
        EXPECT_LE(ring.size(), 8u);
        EXPECT_GE(ring.size(), 3u);
        EXPECT_TRUE(Convex(comb, ring));
        std::vector<Vector2> p;
        for (int i : ring) p.push_back(comb[i]), used.insert(i);
        // The areas are summed with their sign, so a clockwise piece would lower the total. The
        // comb is a 9x1 bar with four 1x2 teeth: 17 units, or 34 doubled.
        total += SignedArea2(p);
    }
    EXPECT_NEAR(total, SignedArea2(comb), 1e-3f);
    // Pieces refer to the outline by index, and no vertex of it may get lost in the merge.
    EXPECT_EQ(used.size(), comb.size());
}

TEST(ConvexDecomposition, AConvexPolygonStaysWholeUpToTheVertexLimit) {
    engine::testing::Harness h;
    std::vector<Vector2> circle;
    // 0.5236 is about 30 degrees in radians, so the twelve points go once around the circle,
    // counter-clockwise.
    for (int i = 0; i < 12; ++i) circle.push_back({std::cos(i * 0.5236f), std::sin(i * 0.5236f)});
    std::vector<Vector2> octagon(circle.begin(), circle.begin() + 8);
    EXPECT_EQ(DecomposeConvex(octagon, 8).size(), 1u);
    auto pieces = DecomposeConvex(circle, 8);
    // A cut along one diagonal uses its two ends twice, so the pieces have 12 + 2 = 14 corners
    // between them. That fits into two pieces of at most eight, such as 8 and 6.
    EXPECT_EQ(pieces.size(), 2u);
    for (const auto& ring : pieces) EXPECT_LE(ring.size(), 8u);
    EXPECT_TRUE(DecomposeConvex({{0, 0}, {1, 1}}, 8).empty());
}

}  // namespace
