// The Bezier curve: vertices per segment, the ends, and placement by
// spacing past the end of the curve; the guards for degenerate settings.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/testing/harness.h"
#include "framework/bezier/bezier_curve.h"
#include "framework/install.h"

namespace UniBezier {
namespace {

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
    auto v = curve->ComputeVertices();
    ASSERT_EQ(v.size(), 20u);
    EXPECT_FLOAT_EQ(v[9].x, 5);
    EXPECT_FLOAT_EQ(v[10].x, 5);
    EXPECT_FLOAT_EQ(curve->GetPoint(1).x, 10);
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
    for (int i = 0; i < 3; ++i) h.world().CreateObject("T", placer->gameObject());
    placer->UpdatePlacement();
    ASSERT_EQ(placer->percents.size(), 3u);
    EXPECT_FLOAT_EQ(placer->GetPercent(0), 0);
    EXPECT_NEAR(placer->transforms[1]->transform()->position().x, 6, 0.2f);
    EXPECT_FLOAT_EQ(placer->GetPercent(2), 1);
    EXPECT_FLOAT_EQ(placer->transforms[2]->transform()->position().x, 10);
    placer->spacing.step = 0;  // would never advance: a default step is used
    placer->UpdatePlacement();
    EXPECT_FLOAT_EQ(placer->GetPercent(2), 1);
}

}  // namespace
}  // namespace UniBezier
