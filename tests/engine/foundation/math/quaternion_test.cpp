/*
 * Checks rotations mostly by their effect, either on vectors or through the angle between two
 * quaternions, since different components can describe one rotation. Euler angles are in degrees
 * and apply z, then x, then y; reading them back gives values from 0 up to but not including 360.
 * Further cases cover building rotations from directions, interpolating between them, and inputs
 * that leave the axis undefined.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation.
void ExpectSameRotation(Quaternion a, Quaternion b, float toleranceDegrees = 1e-2f) {
    // A comparison by component would reject the negated form, so the angle between the two is
    // measured instead, in degrees.
    EXPECT_LE(Quaternion::Angle(a, b), toleranceDegrees)
        << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y
        << ", " << b.z << ", " << b.w << ")";
}

TEST(QuaternionEuler, AppliesZThenXThenY) {
    Quaternion qx = Quaternion::AngleAxis(30.0f, Vector3::right);
    Quaternion qy = Quaternion::AngleAxis(45.0f, Vector3::up);
    Quaternion qz = Quaternion::AngleAxis(60.0f, Vector3::forward);
    Quaternion euler = Quaternion::Euler(30.0f, 45.0f, 60.0f);
    // Products apply right to left, so qz acts first and qy last.
    ExpectSameRotation(euler, qy * qx * qz);

    Vector3 v(0.3f, -1.2f, 2.5f);
    Vector3 stepwise = qy * (qx * (qz * v));
    ExpectNear(euler * v, stepwise);
    // Any other order lands elsewhere, so the check above does pin the order.
    EXPECT_GT(Vector3::Distance(euler * v, qz * (qx * (qy * v))), 0.1f);
}

TEST(QuaternionEuler, ReadsBackAnglesInZeroTo360) {
    // Each x is within 90 degrees of zero, with 270 to 360 standing for the negative half. In that
    // range the angles have one readable form and can be compared directly; 89 and 271 come close
    // to the poles.
    const Vector3 cases[] = {
        {0, 0, 0},      {30, 45, 60},      {10, 350, 270}, {350, 10, 5}, {89, 180, 359},
        {271, 90, 180}, {0, 359.5f, 0.5f}, {45, 0, 0},     {0, 200, 0},  {0, 0, 300},
    };
    for (const Vector3& angles : cases) {
        Vector3 back = Quaternion::Euler(angles).eulerAngles();
        ExpectNear(back, angles, 2e-3f);
        for (int i = 0; i < 3; ++i) {
            // The near comparison alone would accept a value just below 0 or exactly 360, so the
            // range is checked separately.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(QuaternionEuler, NegativeAndLargeAnglesWrap) {
    // Negative angles come back shifted by a full turn, -10 as 350, and two whole turns plus 15
    // come back as 15.
    ExpectNear(Quaternion::Euler(-10.0f, -90.0f, 0.0f).eulerAngles(), Vector3(350, 270, 0), 2e-3f);
    ExpectNear(Quaternion::Euler(0.0f, 720.0f + 15.0f, 0.0f).eulerAngles(), Vector3(0, 15, 0),
               2e-3f);
    // A tiny negative angle must not read back as 360.
    Vector3 nearZero = Quaternion::Euler(0.0f, -1e-6f, 0.0f).eulerAngles();
    // Adding 360 to so small a negative number rounds to exactly 360 in float, so wrapping needs a
    // further step to stay below the limit.
    EXPECT_LT(nearZero.y, 360.0f);
}

TEST(QuaternionEuler, AnyAnglesReproduceTheSameRotation) {
    // x outside [-90, 90] reads back as another triple for the same rotation.
    const Vector3 cases[] = {
        {120, 30, 40}, {200, 300, 10}, {90, 30, 20}, {270, 10, 80}, {-90, 45, 0}};
    for (const Vector3& angles : cases) {
        Quaternion q = Quaternion::Euler(angles);
        // For example, (120, 30, 40) equals (60, 210, 220). At x = 90 or 270 the y and z turns
        // share an axis, so many pairs fit and just the rotation can be compared. The tolerance is
        // wider to allow for precision lost near there.
        ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q, 0.1f);
    }
}

TEST(QuaternionLookRotation, ForwardAndUpLandWhereAsked) {
    Vector3 forward = Vector3(1.0f, 0.5f, -2.0f).normalized();
    Quaternion q = Quaternion::LookRotation(forward, Vector3::up);
    ExpectNear(q * Vector3::forward, forward);
    Vector3 up = q * Vector3::up;
    // The requested up is a hint: this forward is tilted, so the real up leans to stay
    // perpendicular to it. Right stays level, which rules out roll.
    EXPECT_NEAR(Vector3::Dot(up, forward), 0.0f, 1e-5f);
    EXPECT_GT(up.y, 0.0f);
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0.0f, 1e-5f);

    ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0));
}

TEST(QuaternionLookRotation, DegenerateInputs) {
    // A zero direction has nothing to look at, so the result is no rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // Looking straight along up still points forward there.
    ExpectNear(Quaternion::LookRotation(Vector3::up, Vector3::up) * Vector3::forward, Vector3::up);
    // Forward and up are parallel here, so their cross product is zero and cannot supply the right
    // axis. Just the forward direction is pinned; the roll is left open.
    ExpectNear(Quaternion::LookRotation(Vector3::down) * Vector3::forward, Vector3::down);
}

TEST(QuaternionSlerp, EndsAndMiddle) {
    Quaternion a = Quaternion::Euler(10, 20, 30);
    Quaternion b = Quaternion::Euler(80, 200, 5);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.0f), a, 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(a, b, 1.0f), b, 1e-3f);
    // The blend factor is clamped to 0..1, so 3 and -1 give the end rotations.
    ExpectSameRotation(Quaternion::Slerp(a, b, 3.0f), b, 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a, 1e-3f);

    Quaternion mid = Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 90, 0), 0.5f);
    ExpectSameRotation(mid, Quaternion::Euler(0, 45, 0));
    // The short way: from 10 to 350 degrees passes through 0, not 180.
    Quaternion wrap =
        Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f);
    // The two quaternions have a negative dot product, so one must be negated first; otherwise the
    // middle would be 180 degrees. With it, the path is the 20 degree arc through 0.
    ExpectSameRotation(wrap, Quaternion::identity);
}

TEST(QuaternionInverse, UndoesTheRotation) {
    Quaternion q = Quaternion::Euler(33, -71, 140);
    Vector3 v(1.0f, 2.0f, 3.0f);
    // The vector check shows the inverse undoing a rotation in use; the product check shows the
    // same for the quaternion itself.
    ExpectNear(Quaternion::Inverse(q) * (q * v), v);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity);
}

TEST(QuaternionAngleAxis, RotatesAboutAxisAndMeasuresAngle) {
    Quaternion q = Quaternion::AngleAxis(90.0f, Vector3::up);
    ExpectNear(q * Vector3::forward, Vector3::right);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), 90.0f, 1e-3f);
    // No axis can be normalized from zero, so the angle is ignored.
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::zero), Quaternion::identity);
}

TEST(QuaternionFromTo, TurnsOneDirectionOntoAnother) {
    Vector3 from(1, 2, 3), to(-2, 0.5f, 1);
    // The inputs are not unit length and the rotation keeps length, so both sides are normalized
    // before comparing.
    ExpectNear(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized());
    // Opposite directions have a zero cross product and any perpendicular axis will do, so just
    // the landing direction is checked.
    ExpectNear(Quaternion::FromToRotation(Vector3::right, Vector3::left) * Vector3::right,
               Vector3::left);
}

}  // namespace
}  // namespace engine
