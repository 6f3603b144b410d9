/*
 * Checks plane, rectangle and box queries against small hand-worked shapes. Calls such as Raycast
 * and IntersectRay give a hit flag as the return value and a signed distance through an out
 * argument, so the cases pin both, including what the distance holds after a miss. Edges matter
 * most here: rectangles leave out their far edges, while boxes count their faces.
 */
#include "engine/math/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(MathGeometryPlane, RaycastHitsInFrontOnly) {
    Plane ground(Vector3::up, Vector3(0, 2, 0));
    float enter = -1.0f;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(1, 5, 0), Vector3::down), enter));
    EXPECT_FLOAT_EQ(enter, 3.0f);
    // A miss still writes the distance: the plane lies 3 units behind the ray, so enter becomes
    // -3. A parallel ray writes 0.
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(1, 5, 0), Vector3::up), enter));
    EXPECT_FLOAT_EQ(enter, -3.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(1, 5, 0), Vector3::right), enter));
    EXPECT_EQ(enter, 0.0f);
}

TEST(MathGeometryPlane, DistanceSideAndClosestPoint) {
    // The normal has length 2 and must be normalized, otherwise the distance from z=4 to z=1 would
    // come out as 6 instead of 3.
    Plane p(Vector3(0, 0, 2), Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vector3(3, 3, 4)), 3.0f);
    EXPECT_TRUE(p.GetSide(Vector3(0, 0, 2)));
    EXPECT_FALSE(p.GetSide(Vector3(0, 0, 0)));
    EXPECT_EQ(p.ClosestPointOnPlane(Vector3(3, 3, 4)), Vector3(3, 3, 1));
}

TEST(MathGeometryRect, ContainsIsHalfOpen) {
    Rect r(1, 2, 4, 3);
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));
    EXPECT_TRUE(r.Contains(Vector2(4.999f, 4.999f)));
    // The far edges sit at 1+4=5 and 2+3=5 and are outside, so adjoining rectangles never both
    // claim a point.
    EXPECT_FALSE(r.Contains(Vector2(5, 3)));
    EXPECT_FALSE(r.Contains(Vector2(3, 5)));
    // The Vector3 overload ignores z.
    EXPECT_TRUE(r.Contains(Vector3(2, 3, 99)));
    EXPECT_EQ(r.min(), Vector2(1, 2));
    EXPECT_EQ(r.max(), Vector2(5, 5));
    EXPECT_EQ(r.center(), Vector2(3, 3.5f));
}

TEST(MathGeometryRect, OverlapsNeedsSharedArea) {
    Rect r(0, 0, 2, 2);
    EXPECT_TRUE(r.Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_FALSE(r.Overlaps(Rect(2, 0, 2, 2)));  // shares only an edge
    EXPECT_FALSE(r.Overlaps(Rect(0, 3, 2, 2)));
    EXPECT_TRUE(r.Overlaps(Rect(0.5f, 0.5f, 0.5f, 0.5f)));
}

TEST(MathGeometryBounds, EncapsulateGrowsToCoverAndContainsFaces) {
    // The second argument is the full size, so this box reaches 1 unit from its center on each
    // axis.
    Bounds b(Vector3::zero, Vector3(2, 2, 2));
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    // Growing moves the center too: x now spans -1 to 3, with its middle at 1.
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    b.Encapsulate(Bounds(Vector3(0, -5, 0), Vector3(1, 1, 1)));
    EXPECT_EQ(b.min(), Vector3(-1, -5.5f, -1));
    EXPECT_TRUE(b.Contains(Vector3(3, 1, 1)));
    EXPECT_FALSE(b.Contains(Vector3(3.01f, 0, 0)));
}

TEST(MathGeometryBounds, IntersectsIncludesTouching) {
    Bounds a(Vector3::zero, Vector3(2, 2, 2));
    // The boxes share just the face x=1, which counts, unlike a shared edge in Rect::Overlaps.
    EXPECT_TRUE(a.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(a.Intersects(Bounds(Vector3(2.5f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(a.Intersects(Bounds(Vector3(0, 0, 3), Vector3(2, 2, 2))));
}

TEST(MathGeometryBounds, IntersectRay) {
    Bounds b(Vector3(0, 0, 10), Vector3(2, 2, 2));
    float d = 0.0f;
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3::zero, Vector3::forward), d));
    EXPECT_FLOAT_EQ(d, 9.0f);
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3::zero, Vector3::back)));
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(2, 0, 0), Vector3::forward)));
    // Axis-parallel ray along a face: inside the slab counts.
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(1, 0, 0), Vector3::forward), d));
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0, 0, 10), Vector3::right), d));
    // The origin is inside the box, so the ray hits but the reported distance is negative.
    EXPECT_LT(d, 0.0f);
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(0, 5, 5), Vector3(0, -1, 1)), d));
    // The distance is in world units whatever the length of the given direction: y falls from 5 to
    // 1 and z rises from 5 to 9, a diagonal of 4 by 4.
    EXPECT_NEAR(d, std::sqrt(2.0f) * 4.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
