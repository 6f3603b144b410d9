#include "engine/spline/spline.h"

#include <gtest/gtest.h>

#include "engine/spline/install.h"
#include "engine/spline/spline_computer.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// An L: 10 units along x, then 5 along z; 15 long when straight.
Spline LShape(SplineType type) { return Spline({{0, 0, 0}, {10, 0, 0}, {10, 0, 5}}, type); }

TEST(SplineTest, LinearTravelWalksTheExactDistanceAcrossSegments) {
    Spline s = LShape(SplineType::Linear);
    EXPECT_FLOAT_EQ(s.CalculateLength(), 15.0f);
    struct Case {
        double from;
        float distance;
        SplineDirection direction;
        Vector3 expected;
    } cases[] = {
        {0.0, 4.0f, SplineDirection::Forward, {4, 0, 0}},
        {0.0, 12.0f, SplineDirection::Forward, {10, 0, 2}},   // past the corner
        {1.0, 7.0f, SplineDirection::Backward, {8, 0, 0}},    // back round the corner
        {0.0, 99.0f, SplineDirection::Forward, {10, 0, 5}},   // clamped at the end
        {0.25, 99.0f, SplineDirection::Backward, {0, 0, 0}},  // clamped at the start
    };
    for (const Case& c : cases) {
        Vector3 p = s.EvaluatePosition(s.Travel(c.from, c.distance, c.direction));
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.distance;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4) << c.distance;
    }
    // The segment halves carry equal percent though their lengths differ.
    EXPECT_NEAR(s.CalculateLength(0.0, 0.5), 10.0f, 1e-4);
    EXPECT_NEAR(s.CalculateLength(0.5, 1.0), 5.0f, 1e-4);
}

TEST(SplineTest, CurvedTravelAgreesWithTheMeasuredLength) {
    Spline s({{0, 0, 0}, {5, 0, 5}, {10, 0, 0}, {15, 0, 5}}, SplineType::CatmullRom);
    float total = s.CalculateLength();
    EXPECT_GT(total, 15.0f);  // longer than the straight run from x 0 to 15
    double half = s.Travel(0.0, total / 2);
    EXPECT_NEAR(s.CalculateLength(0.0, half), total / 2, 1e-3);
    // Forward then back by the same distance returns to the start point.
    EXPECT_NEAR(s.Travel(half, 3.0f, SplineDirection::Backward), s.Travel(0.0, total / 2 - 3.0f),
                1e-6);
    // The curve passes through its points, and directions are unit length.
    Vector3 mid = s.EvaluatePosition(1.0 / 3.0);
    EXPECT_NEAR(mid.x, 5.0f, 1e-4);
    EXPECT_NEAR(mid.z, 5.0f, 1e-4);
    EXPECT_NEAR(s.Evaluate(0.7).direction.magnitude(), 1.0f, 1e-5);
    // Mirrored end tangents: the start leaves along the first chord.
    Vector3 d0 = s.Evaluate(0.0).direction;
    EXPECT_NEAR(d0.x, d0.z, 1e-4);
}

TEST(SplineTest, ProjectFindsTheNearestPointAndTiesGoToTheLowerPercent) {
    Spline s = LShape(SplineType::Linear);
    SplineSample onFirst = s.Project({3, 2, -1});
    EXPECT_NEAR(onFirst.position.x, 3.0f, 1e-5);
    EXPECT_NEAR(onFirst.percent, 0.15, 1e-6);
    SplineSample onSecond = s.Project({14, 0, 4});
    EXPECT_NEAR(onSecond.position.z, 4.0f, 1e-5);
    EXPECT_NEAR(onSecond.direction.z, 1.0f, 1e-5);

    // A U whose two legs are equally near the middle point: the first leg wins.
    Spline u({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}}, SplineType::Linear);
    SplineSample tie = u.Project({2, 0, 0});
    EXPECT_NEAR(tie.position.x, 0.0f, 1e-5);
    EXPECT_NEAR(tie.percent, 0.0, 1e-6);
}

TEST(SplineTest, DegenerateSplinesDoNotFail) {
    Spline none;
    EXPECT_EQ(none.CalculateLength(), 0.0f);
    EXPECT_EQ(none.Travel(0.3, 5.0f), 0.3);
    Spline one({{1, 2, 3}}, SplineType::CatmullRom);
    EXPECT_EQ(one.Project({9, 9, 9}).position, (Vector3{1, 2, 3}));
    Spline repeated({{0, 0, 0}, {0, 0, 0}, {0, 0, 2}}, SplineType::Linear);
    EXPECT_EQ(repeated.Evaluate(0.1).direction, Vector3::forward);
}

TEST(SplineTest, ComponentLoadsFromASceneAndFollowsFieldChanges) {
    engine::testing::Harness h;
    InstallSpline(h.world());
    h.AddScene("Track", R"({"objects": [{"id": 1, "name": "Stage", "components": [
        {"type": "SplineComputer", "fields": {"type": "Linear", "points": [[0,0,0],[0,0,8]]}}]}]})");
    ASSERT_TRUE(h.LoadScene("Track"));
    auto* spline = h.world().Find("Stage")->GetComponent<SplineComputer>();
    ASSERT_NE(spline, nullptr);
    EXPECT_FLOAT_EQ(spline->CalculateLength(), 8.0f);
    spline->SetPoint(1, {0, 0, 4});
    EXPECT_FLOAT_EQ(spline->CalculateLength(), 4.0f);
}

}  // namespace
