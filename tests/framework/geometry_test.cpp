// The polygon and rectangle geometry: containment with and without
// tolerance, ray casts, the separating-axis overlap, push vectors, and the
// screen placement units.
#include <gtest/gtest.h>

#include "framework/button/screen_rectangle_zone.h"
#include "framework/geometry/placed_shapes.h"
#include "framework/geometry/polygon2d.h"

namespace UniGeometry {
namespace {

// Checks the polygon, rectangle and screen placement arithmetic on plain values, without a world
// or a harness. The polygon tests start from the primitive square, which has side 1 and is centred
// on the origin, so its edges lie at -0.5 and 0.5 and the expected distances follow from that.
// This helper shifts the square along x to set up overlaps and gaps of known size.
std::vector<Vector2> SquareAt(float x) {
    Polygon2D p(EPolygonPrimitive::Square);
    for (auto& v : p.vertices) v.x += x;
    return p.vertices;
}

TEST(Polygon2D, TheUnitSquareContainsItsInsideAndItsEdgeOnlyWithTolerance) {
    Polygon2D square(EPolygonPrimitive::Square);
    EXPECT_TRUE(square.ContainsAsConvex({0, 0}));
    EXPECT_TRUE(square.ContainsAsConvex({0.49f, -0.49f}));
    EXPECT_FALSE(square.ContainsAsConvex({0.5f, 0}));
    EXPECT_TRUE(square.ContainsAsConvex({0.5f, 0}, 0.01f));
    EXPECT_TRUE(Polygon2D().ContainsAsConvex({7, 7}));  // no vertices: everything
}

TEST(Polygon2D, ARayThroughTheSquareHitsItsNearEdgeAndFromInsideOnlyThePerimeter) {
    Polygon2D square(EPolygonPrimitive::Square);
    float t;
    Vector2 point, normal;
    // From x = -2 to the near edge at -0.5 is 1.5. From the centre, only the perimeter cast
    // reports the edge it leaves through, 0.5 away.
    EXPECT_TRUE(square.Raycast(engine::Ray({-2, 0, 0}, {1, 0, 0}), t, point, normal));
    EXPECT_FLOAT_EQ(t, 1.5f);
    EXPECT_FLOAT_EQ(point.x, -0.5f);
    EXPECT_FALSE(square.Raycast(engine::Ray({0, 0, 0}, {1, 0, 0}), t, point, normal));
    EXPECT_TRUE(square.RaycastPerimeter(engine::Ray({0, 0, 0}, {1, 0, 0}), t, point, normal));
    EXPECT_FLOAT_EQ(t, 0.5f);
}

TEST(Polygon2D, OverlappingSquaresArePushedApartAlongX) {
    // The squares span -0.5 to 0.5 and 0.3 to 1.3, so they overlap by 0.2 along x. Along y they
    // overlap fully, so x is the shorter way out.
    auto r = Polygon2D::PolygonCollision(SquareAt(0), SquareAt(0.8f), {0, 0});
    EXPECT_TRUE(r.Intersect);
    EXPECT_NEAR(r.MinimumTranslationVector.x, -0.2f, 1e-5f);  // from B towards A
    EXPECT_NEAR(r.MinimumTranslationVector.y, 0, 1e-5f);
    // The second square now starts at 0.7, which leaves a gap of 0.2.
    auto apart = Polygon2D::PolygonCollision(SquareAt(0), SquareAt(1.2f), {0, 0});
    EXPECT_FALSE(apart.Intersect);
    EXPECT_FALSE(apart.WillIntersect);
}

TEST(Polygon2D, ThePushOfGreatestMagnitudeWinsPerAxis) {
    // On x, the point at 1.5 needs a push of -0.5 and the one at -2 needs +1, so +1 wins. On y
    // both points are within the bounds.
    Vector2 push = Polygon2D::ComputePushVectorToKeepInsideBounds({{1.5f, 0}, {-2, 0.7f}}, {-1, -1}, {1, 1});
    EXPECT_FLOAT_EQ(push.x, 1);
    EXPECT_FLOAT_EQ(push.y, 0);
    EXPECT_FLOAT_EQ(Polygon2D::DistancePointToSegment({0, 0}, {2, 0}, {1, 3}), 3);
}

TEST(Rectangle, CornersAndRectFollowItsCentre) {
    // The values are centre x, centre y, width and height, so the rectangle spans 0 to 4 and 0 to
    // 2, with y pointing up. The lower left corner counts as inside, the right edge does not.
    Rectangle r{2, 1, 4, 2};
    engine::Rect rect = r.GetRect();
    EXPECT_FLOAT_EQ(rect.x, 0);
    EXPECT_FLOAT_EQ(rect.y, 0);
    EXPECT_FLOAT_EQ(r.TopLeft().x, 0);
    EXPECT_FLOAT_EQ(r.TopLeft().y, 2);
    EXPECT_TRUE(r.Contains(Vector2{0, 0}));
    EXPECT_FALSE(r.Contains(Vector2{4, 1}));
}

TEST(ScreenPlacement, UnitsAndDockingOnAPortraitScreen) {
    using namespace UniButton;
    engine::Rect screen(0, 0, 1080, 1920);
    using O = EScreenScalarUseOrientation;
    EXPECT_FLOAT_EQ(ScreenScalarUtility::GetScreenDistanceInPixel(50, EScreenScalarUnit::ScreenPercent, O::Width, screen), 540);
    EXPECT_FLOAT_EQ(ScreenScalarUtility::GetScreenDistanceInPixel(50, EScreenScalarUnit::ScreenPercent, O::Height, screen), 960);
    // The larger and smaller screen sides are used whatever the orientation argument says: 10
    // percent of 1920 is 192, although Width is passed.
    EXPECT_FLOAT_EQ(ScreenScalarUtility::GetScreenDistanceInPixel(10, EScreenScalarUnit::ScreenMaxDimensionPercent, O::Width, screen), 192);
    EXPECT_FLOAT_EQ(ScreenScalarUtility::GetScreenDistanceInPixel(10, EScreenScalarUnit::ScreenMinDimensionPercent, O::Width, screen), 108);
    // The offsets count inwards from the docked corner: x is 1080 - 10 - 100 = 970 and y is 1920 -
    // 20 - 50 = 1850, measured from the bottom.
    engine::Rect docked = ScreenRectangleUtility::GetScreenRectangleInPixel({10, 20, 100, 50}, EScreenScalarUnit::Pixel,
                                                                            EScreenDocking::TopRight, screen);
    EXPECT_FLOAT_EQ(docked.x, 970);
    EXPECT_FLOAT_EQ(docked.y, 1850);
    EXPECT_FLOAT_EQ(docked.width, 100);
}

}  // namespace
}  // namespace UniGeometry
