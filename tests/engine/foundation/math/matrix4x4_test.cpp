/*
 * Verifies transform and projection matrices by pushing points through them and comparing with
 * results worked out independently. Vectors are columns, so a product applies its rightmost factor
 * first and translation sits in the last column. Projections follow the convention of looking down
 * negative z, with depth mapped to -1 at the near plane and 1 at the far plane.
 */
#include "engine/math/matrix4x4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNearIdentity(const Matrix4x4& m) {
    // The streamed row and column digits show which cell failed.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << c;
}

TEST(MathMatrix, TrsScalesThenRotatesThenTranslates) {
    Vector3 t(5, -2, 1);
    Quaternion q = Quaternion::Euler(20, 70, -35);
    Vector3 s(2, 0.5f, 3);
    Matrix4x4 m = Matrix4x4::TRS(t, q, s);
    Vector3 p(1, 2, 3);
    // The expected value is built from the quaternion alone, so the matrix is not checked against
    // itself. MultiplyVector must leave out t, because directions have no position.
    ExpectNear(m.MultiplyPoint(p), t + q * Vector3::Scale(s, p));
    ExpectNear(m.MultiplyPoint3x4(p), t + q * Vector3::Scale(s, p));
    ExpectNear(m.MultiplyVector(p), q * Vector3::Scale(s, p));
    ExpectNear(
        (Matrix4x4::Translate(t) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(s)).MultiplyPoint(p),
        m.MultiplyPoint(p));
}

TEST(MathMatrix, InverseOfTrsUndoesIt) {
    Matrix4x4 m =
        Matrix4x4::TRS(Vector3(5, -2, 1), Quaternion::Euler(20, 70, -35), Vector3(2, 0.5f, 3));
    Matrix4x4 inv = m.inverse();
    // Both orders are checked, so the result is a two-sided inverse.
    ExpectNearIdentity(m * inv);
    ExpectNearIdentity(inv * m);
    Vector3 p(-4, 9, 0.25f);
    ExpectNear(inv.MultiplyPoint(m.MultiplyPoint(p)), p);
    // Rotation and translation leave volume alone, so the determinant is the product of the
    // scales: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
}

TEST(MathMatrix, SingularInverseIsZero) {
    // Flattening y loses information, so no inverse exists and callers get the zero matrix as the
    // signal.
    Matrix4x4 flat = Matrix4x4::Scale(Vector3(1, 0, 1));
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero);
}

TEST(MathMatrix, PerspectiveMapsNearAndFarToClipEnds) {
    Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
    // MultiplyPoint divides by w, which a perspective matrix needs to land in the clip range.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -1)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -100)).z, 1.0f, 1e-5f);
    // At 90 degrees the frustum edge at depth d is at height d, width 2d.
    ExpectNear(p.MultiplyPoint(Vector3(20, 10, -10)),
               Vector3(1, 1, p.MultiplyPoint(Vector3(0, 0, -10)).z));
}

TEST(MathMatrix, OrthoMapsBoxToUnitCube) {
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 10);
    // Near and far are given as positive distances, so the box runs from z=-0.5 to z=-10.
    ExpectNear(o.MultiplyPoint(Vector3(-4, -3, -0.5f)), Vector3(-1, -1, -1));
    ExpectNear(o.MultiplyPoint(Vector3(4, 3, -10)), Vector3(1, 1, 1));
}

TEST(MathMatrix, RowsColumnsAndTranspose) {
    Matrix4x4 m = Matrix4x4::Translate(Vector3(7, 8, 9));
    // The translation shows up down column 3 and at the end of each of the first three rows, which
    // pins the column-vector layout.
    EXPECT_EQ(m.GetColumn(3), Vector4(7, 8, 9, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 7));
    EXPECT_EQ(m.transpose().GetRow(3), Vector4(7, 8, 9, 1));
    EXPECT_EQ(Matrix4x4::identity * m, m);
}

}  // namespace
}  // namespace engine
