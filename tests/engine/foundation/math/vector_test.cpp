/*
 * Checks vector arithmetic on small hand-worked values, with exact comparison where float gives
 * exact results and a tolerance where roots or angles round. The axes are left-handed: x is right,
 * y is up and z is forward. Zero-length input gives a defined zero result in normalizing,
 * measuring angles and projecting, whereas plain division by zero follows IEEE rules.
 */
#include "engine/math/vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(VectorNormalize, BelowThresholdGivesZero) {
    // Vectors this short count as having no direction, because dividing by so small a length would
    // magnify rounding noise. The cutoff lies between 9e-6 and 2e-5.
    EXPECT_EQ(Vector3(9e-6f, 0.0f, 0.0f).normalized(), Vector3::zero);
    EXPECT_EQ(Vector2(0.0f, -9e-6f).normalized(), Vector2::zero);
    EXPECT_EQ(Vector4(9e-6f, 0, 0, 0).normalized(), Vector4::zero);
    EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);
    ExpectNear(Vector3(2e-5f, 0.0f, 0.0f).normalized(), Vector3::right);
    ExpectNear(Vector3(3.0f, 0.0f, 4.0f).normalized(), Vector3(0.6f, 0.0f, 0.8f));
}

TEST(VectorConversion, TwoDimensionalPointsLieInZeroPlane) {
    // The conversion to three dimensions is implicit and sets z to 0; the way back drops z.
    Vector3 v = Vector2(1.5f, -2.0f);
    EXPECT_EQ(v, Vector3(1.5f, -2.0f, 0.0f));
    EXPECT_EQ(Vector2(Vector3(1.0f, 2.0f, 3.0f)), Vector2(1.0f, 2.0f));
}

TEST(VectorProducts, CrossFollowsAxesAndDotIsCommutative) {
    // The operand order fixes the sign: swapping up and forward would give left.
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12.0f);
}

TEST(VectorAngles, UnsignedAndSigned) {
    EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::forward), 90.0f, 1e-4f);
    // A zero vector has no direction, so the angle is 0 instead of the NaN that dividing by its
    // length would give.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::forward), 0.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(-1, 0, 0)), 180.0f, 1e-4f);
    // The axis decides the sign: seen from the tip of up, turning from forward to right is
    // clockwise and counts as positive. In two dimensions counterclockwise is positive.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
}

TEST(VectorProjection, OntoNormalAndPlane) {
    Vector3 v(3.0f, 4.0f, 5.0f);
    // The target need not be unit length: the dot product is 8, divided by the squared length 4
    // gives 2, and 2 * (0, 2, 0) is (0, 4, 0).
    EXPECT_EQ(Vector3::Project(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up), Vector3(3.0f, 0.0f, 5.0f));
    // Dividing by the squared length of zero is avoided by returning zero.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
}

TEST(VectorMotion, MoveTowardsAndLerp) {
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3.0f), Vector3(3, 0, 0));
    // Just 1 unit remains, so a step of 3 stops at the target.
    EXPECT_EQ(Vector3::MoveTowards(Vector3(9, 0, 0), Vector3(10, 0, 0), 3.0f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(0, 4), 1.0f), Vector2(0, 1));
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3::one, 2.0f), Vector3::one);
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, 2.0f), Vector3(2, 2, 2));
    // The differences are 0, 3 and 4, giving a whole-number root.
    EXPECT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(VectorIeee, DividingByZeroGivesInfinities) {
    Vector3 v = Vector3(1.0f, -1.0f, 0.0f) / 0.0f;
    EXPECT_EQ(v.x, Mathf::Infinity);
    EXPECT_EQ(v.y, Mathf::NegativeInfinity);
    // 0 / 0 is NaN, which is unequal even to itself, so an equality check could not work.
    EXPECT_TRUE(std::isnan(v.z));
}

}  // namespace
}  // namespace engine
