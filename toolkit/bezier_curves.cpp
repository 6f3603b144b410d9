/*
 * Evaluates Bézier curves from control points copied at construction, so a curve keeps no link to
 * the caller's list. The quadratic class adds eased variants that bend t before the point is
 * computed. The cubic class adds a tangent and a search for the parameter nearest a point, which
 * calls GetPoint repeatedly.
 */
#include "toolkit/bezier_curves.h"

namespace toolkit {

QuadraticBezierCurve::QuadraticBezierCurve(const std::vector<engine::Vector3>& points) {
    for (size_t i = 0; i < 3; ++i) controlVerts[i] = i < points.size() ? points[i] : engine::Vector3{0, 0, 0};
}

engine::Vector3 QuadraticBezierCurve::CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                                    engine::Vector3 p2) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

// At t 0.5, easing out evaluates the curve at 0.875 and easing in at 0.25.
engine::Vector3 QuadraticBezierCurve::GetPointEase(float t, bool useEaseOut) const {
    float e = useEaseOut ? (t - 1) * (t - 1) * (t - 1) + 1 : t * t;
    return GetPoint(e);
}

float QuadraticBezierCurve::easeOut(float start, float end, float v) {
    v -= 1;
    return (end - start) * (v * v * v + 1) + start;
}

// Grows with the square of v: from 0 to 10 at v 0.5 gives 2.5.
float QuadraticBezierCurve::easeInCubic(float start, float end, float v) { return (end - start) * v * v + start; }

CubicBezierCurve::CubicBezierCurve(const std::vector<engine::Vector3>& points) {
    for (size_t i = 0; i < 4; ++i) controlVerts[i] = i < points.size() ? points[i] : engine::Vector3{0, 0, 0};
}

engine::Vector3 CubicBezierCurve::GetPoint(float t) const {
    float u = 1 - t;
    return controlVerts[0] * (u * u * u) + controlVerts[1] * (3 * u * u * t) + controlVerts[2] * (3 * u * t * t) +
           controlVerts[3] * (t * t * t);
}

engine::Vector3 CubicBezierCurve::GetTangent(float t) const {
    const engine::Vector3* p = controlVerts;
    // Repeated interpolation between neighbouring points leaves two, r0 and r1, whose difference
    // points along the curve. At t 0 it is p[1] - p[0].
    engine::Vector3 q0 = p[0] + (p[1] - p[0]) * t, q1 = p[1] + (p[2] - p[1]) * t, q2 = p[2] + (p[3] - p[2]) * t;
    engine::Vector3 r0 = q0 + (q1 - q0) * t, r1 = q1 + (q2 - q1) * t;
    return r1 - r0;
}

// Halves the range, keeping the half whose middle lies nearer the point; a tie keeps the later
// half. The threshold must be above zero or the loop cannot end. From 0 to 1 with 0.01 it takes
// seven halvings.
float CubicBezierCurve::GetClosestParamRec(engine::Vector3 point, float begin, float end, float threshold) const {
    for (;;) {
        float mid = (begin + end) / 2;
        if (end - begin < threshold) return mid;
        float d1 = (point - GetPoint((begin + mid) / 2)).magnitude();
        float d2 = (point - GetPoint((mid + end) / 2)).magnitude();
        if (d1 < d2)
            end = mid;
        else
            begin = mid;
    }
}

}  // namespace toolkit
