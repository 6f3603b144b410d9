// The Bezier curve: vertices per segment, the ends, and placement by
// spacing past the end of the curve; the guards for degenerate settings.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/testing/harness.h"
#include "framework/bezier/bezier_curve.h"
#include "framework/bezier/bezier_surfaces.h"
#include "framework/install.h"

namespace UniBezier {
namespace {

// Sets up a straight curve through x = 0, 5 and 10 at y = 0, so expected positions along it can be
// read off as plain distances. The points are children of the curve's object and move with it.
class BezierTest : public ::testing::Test {
  protected:
    BezierTest() {
        UniFramework::Install();
        curve = h.world().CreateObject("Curve")->AddComponent<BezierCurve>();
        for (float x : {0.0f, 5.0f, 10.0f}) {
            auto* o = h.world().CreateObject("P", curve->gameObject());
            o->transform()->set_position({x, 0, 0});
            curve->points.emplace_back(o->AddComponent<BezierPoint>());
        }
    }
    engine::testing::Harness h;
    BezierCurve* curve;
};

TEST_F(BezierTest, ThreePointsGiveTwentyVerticesWithTheMiddleTwice) {
    // Two segments give ten vertices apiece. The first segment ends at index 9 and the second
    // starts at index 10, which is why x = 5 appears twice.
    auto v = curve->ComputeVertices();
    ASSERT_EQ(v.size(), 20u);
    EXPECT_FLOAT_EQ(v[9].x, 5);
    EXPECT_FLOAT_EQ(v[10].x, 5);
    EXPECT_FLOAT_EQ(curve->GetPoint(1).x, 10);
    // A position past 1 is held at the end of the curve.
    EXPECT_FLOAT_EQ(curve->GetPoint(2).x, 10);
    EXPECT_NEAR(curve->GetPoint(0.25f).x, 2.5f, 1e-4f);
    curve->verticesBySegment = 1;  // too few: two per segment still
    EXPECT_EQ(curve->ComputeVertices().size(), 4u);
}

TEST_F(BezierTest, SpacingPastTheEndPilesAtTheLastPoint) {
    auto* placer = h.world().CreateObject("Placer")->AddComponent<BezierCurve_PlaceTransforms>();
    placer->bezierCurve = engine::Handle<BezierCurve>(curve);
    placer->placementMode = BezierCurve_PlaceTransforms::EPlacementMode::Spacing;
    placer->spacing.spacing = 6;
    // The test does not fill the placer's list itself; UpdatePlacement works on the placer's
    // children.
    for (int i = 0; i < 3; ++i) h.world().CreateObject("T", placer->gameObject());
    placer->UpdatePlacement();
    ASSERT_EQ(placer->percents.size(), 3u);
    EXPECT_FLOAT_EQ(placer->GetPercent(0), 0);
    // The targets are 0, 6 and 12 along a curve of length 10, so the third is held at the end. The
    // tolerance is wide because the distance is covered in steps.
    EXPECT_NEAR(placer->transforms[1]->transform()->position().x, 6, 0.2f);
    EXPECT_FLOAT_EQ(placer->GetPercent(2), 1);
    EXPECT_FLOAT_EQ(placer->transforms[2]->transform()->position().x, 10);
    placer->spacing.step = 0;  // would never advance: a default step is used
    placer->UpdatePlacement();
    EXPECT_FLOAT_EQ(placer->GetPercent(2), 1);
}

TEST_F(BezierTest, TheColliderFollowsTheCurveInItsOwnSpace) {
    // Moving the curve's object carries its points up to y = 2; the next line puts the first back
    // at world y = 0, which is -2 in the object's own space.
    curve->transform()->set_position({0, 2, 0});
    curve->points.front()->transform()->set_position({0, 0, 0});  // 2 below the curve's object
    auto* edge = curve->gameObject()->AddComponent<engine::EdgeCollider2D>();
    auto* shaper = curve->gameObject()->AddComponent<BezierCurve_2DCollider>();
    shaper->UpdateCollider();
    ASSERT_EQ(edge->points.size(), 20u);
    EXPECT_FLOAT_EQ(edge->points.front().x, 0);
    EXPECT_FLOAT_EQ(edge->points.front().y, -2);
    EXPECT_FLOAT_EQ(edge->points.back().x, 10);
}

TEST_F(BezierTest, AHeightSurfaceHasTwoRowsOrThreeWithASkin) {
    auto* go = h.world().CreateObject("Ground");
    // Kept inactive until the curve and settings are in place, because activation builds the mesh:
    // BuiltMesh is ready below without a call to UpdateMesh.
    go->SetActive(false);
    go->AddComponent<engine::MeshFilter>();
    auto* surface = go->AddComponent<BezierCurve_2DMesh_HeightSurface>();
    surface->bezierCurve = engine::Handle<BezierCurve>(curve);
    surface->bottomHeight = -3;
    surface->vertexColorMode = BezierCurve_2DMesh_HeightSurface::EVertexColorMode::Gradient;
    go->SetActive(true);
    engine::MeshPtr mesh = surface->BuiltMesh();
    ASSERT_NE(mesh, nullptr);
    // Two rows of 20 vertices. The 19 gaps between columns hold two triangles of three indices,
    // hence 6 x 19.
    EXPECT_EQ(mesh->vertexCount(), 40);
    EXPECT_EQ(mesh->triangles().size(), 6u * 19u);
    // Index 20 starts the second row, which lies at bottomHeight; the gradient runs from white on
    // the curve to black there.
    EXPECT_FLOAT_EQ(mesh->vertices[20].y, -3);
    EXPECT_EQ(mesh->colors32[0], engine::Color32(engine::Color::white));
    EXPECT_EQ(mesh->colors32[20], engine::Color32(engine::Color::black));
    EXPECT_EQ(mesh->name, "Curve_HeightSurface");

    surface->skinThickness = 0.5f;
    surface->UpdateMesh();
    // The pointer was taken before the update and already shows the new counts, so the mesh is
    // refilled in place. Three rows of 20 make 60 vertices, and two bands double the indices.
    EXPECT_EQ(mesh->vertexCount(), 60);
    EXPECT_EQ(mesh->triangles().size(), 12u * 19u);
    EXPECT_FLOAT_EQ(mesh->vertices[0].y, 0.5f);  // the skin's upper edge
    // With a skin the curve itself becomes the second row, so index 20 no longer means the bottom
    // edge.
    EXPECT_FLOAT_EQ(mesh->vertices[20].y, 0);
    EXPECT_EQ(go->GetComponent<engine::MeshFilter>()->sharedMesh, mesh);
}

}  // namespace
}  // namespace UniBezier
