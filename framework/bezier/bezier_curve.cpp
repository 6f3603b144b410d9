/*
 * Evaluates a chain of cubic Bezier segments and places objects along it. Scene points are turned
 * into world-space control points again on each query, and the samplers, GetPoint and GetTangent
 * derive four control positions per segment from them. Percent runs over the whole chain and gives
 * each segment an equal share whatever its length, so equal percent steps are not equal distances.
 * Spacing placement therefore walks the curve in small steps and measures the distance covered.
 */
#include "framework/bezier/bezier_curve.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"

namespace engine {
// A specialisation has to be declared before the first use that would instantiate the template, so
// this stands above the type registration.
template <>
struct EnumNames<UniBezier::BezierCurve_PlaceTransforms::EPlacementMode> {
    using E = UniBezier::BezierCurve_PlaceTransforms::EPlacementMode;
    static const std::vector<std::pair<const char*, E>>& Table() {
        static const std::vector<std::pair<const char*, E>> t = {{"Percent", E::Percent}, {"Spacing", E::Spacing}};
        return t;
    }
};
}  // namespace engine

namespace UniBezier {

PA_DEFINE_TYPE(BezierTangentPoint, "UniBezier.BezierTangentPoint", "UniBezier.BezierTangentPoint") {}
PA_DEFINE_TYPE(BezierPoint, "UniBezier.BezierPoint", "UniBezier.BezierPoint") {
    b.Field("leftTangent", &BezierPoint::leftTangent);
    b.Field("rightTangent", &BezierPoint::rightTangent);
}
PA_DEFINE_TYPE(BezierCurve, "UniBezier.BezierCurve", "UniBezier.BezierCurve") {
    b.Field("points", &BezierCurve::points);
    b.Field("autoFill", &BezierCurve::autoFill);
    b.Field("autoName", &BezierCurve::autoName);
    b.Field("verticesBySegment", &BezierCurve::verticesBySegment);
}
// The percents field is not registered here; UpdatePlacement rebuilds it.
PA_DEFINE_TYPE(BezierCurve_PlaceTransforms, "UniBezier.BezierCurve_PlaceTransforms", "UniBezier.BezierCurve_PlaceTransforms") {
    b.Field("autoFill", &BezierCurve_PlaceTransforms::autoFill);
    b.Field("bezierCurve", &BezierCurve_PlaceTransforms::bezierCurve);
    b.Field("placementMode", &BezierCurve_PlaceTransforms::placementMode);
    b.Field("spacing", &BezierCurve_PlaceTransforms::spacing);
    b.Field("transforms", &BezierCurve_PlaceTransforms::transforms);
}

// The four weights sum to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. At t = 0 and t = 1
// the result is p0 and p3.
Vector3 BezierCurveUtility::EvaluateBezier(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// The derivative of EvaluateBezier by t, not normalised. At t = 0 it is 3 * (p1 - p0), so a first
// tangent of zero length gives a zero vector there.
Vector3 BezierCurveUtility::EvaluateBezierTangent(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    float u = 1 - t;
    return p0 * (-3 * u * u) + p1 * (3 * u * u - 6 * u * t) + p2 * (6 * u * t - 3 * t * t) + p3 * (3 * t * t);
}

namespace {
// A segment needs two vertices at least: one alone would divide by zero.
template <typename F>
std::vector<Vector3> Sample(const std::vector<BezierControlPoint>& p, int n, F f) {
    std::vector<Vector3> out;
    if (n < 2) n = 2;
    // Each segment emits both of its ends, so inner joints appear twice: three points with n = 10
    // give 20 values, and entries 9 and 10 share a position, though their tangents can differ. The
    // test is written k + 1 < size because size() - 1 would wrap round on an empty list.
    for (size_t k = 0; k + 1 < p.size(); ++k) {
        Vector3 p0 = p[k].position, p1 = p[k].position + p[k].rightTangent;
        Vector3 p2 = p[k + 1].position + p[k + 1].leftTangent, p3 = p[k + 1].position;
        for (int i = 0; i < n; ++i) out.push_back(f(static_cast<float>(i) / static_cast<float>(n - 1), p0, p1, p2, p3));
    }
    return out;
}
}  // namespace

std::vector<Vector3> ComputeVertices(const std::vector<BezierControlPoint>& p, int n) {
    return Sample(p, n, &BezierCurveUtility::EvaluateBezier);
}
std::vector<Vector3> ComputeTangents(const std::vector<BezierControlPoint>& p, int n) {
    return Sample(p, n, &BezierCurveUtility::EvaluateBezierTangent);
}

std::vector<BezierControlPoint> BezierCurve::ComputeControlPoints() const {
    std::vector<BezierControlPoint> out;
    for (auto& h : points) {
        const BezierPoint* p = h.Get();
        BezierControlPoint c{};
        // An empty handle still adds an entry, so indices match points and the number of segments
        // does not change.
        if (p) {
            c.position = p->transform()->position();
            // Stored as a world-space offset, because the evaluation code adds it back to the
            // point's position.
            if (auto* l = p->leftTangent.Get()) c.leftTangent = l->transform()->position() - c.position;
            if (auto* r = p->rightTangent.Get()) c.rightTangent = r->transform()->position() - c.position;
        }
        out.push_back(c);
    }
    return out;
}

Vector3 BezierCurve::GetPoint(float percent) const {
    auto c = ComputeControlPoints();
    if (c.empty()) return transform()->position();
    // At percent 1 the floor below would give k = segments, and k + 1 would run past the last
    // point.
    if (percent >= 1 || c.size() < 2) return c.back().position;
    float segments = static_cast<float>(c.size() - 1);
    int k = static_cast<int>(std::floor(segments * percent));
    if (k < 0) k = 0;
    // With three points and percent 0.75, 2 * 0.75 floors to k = 1 and t = (0.75 - 0.5) * 2 = 0.5,
    // halfway through the second segment.
    float t = (percent - static_cast<float>(k) / segments) * segments;
    const auto& a = c[static_cast<size_t>(k)];
    const auto& b = c[static_cast<size_t>(k + 1)];
    return BezierCurveUtility::EvaluateBezier(t, a.position, a.position + a.rightTangent, b.position + b.leftTangent, b.position);
}

Vector3 BezierCurve::GetTangent(float percent) const {
    auto c = ComputeControlPoints();
    if (c.size() < 2) return transform()->position();
    float segments = static_cast<float>(c.size() - 1);
    int k = static_cast<int>(std::floor(segments * percent));
    // Clamping covers the end of the curve: at percent 1 with three points k drops from 2 to 1 and
    // t becomes 1, the end of the last segment.
    k = std::max(0, std::min(k, static_cast<int>(c.size()) - 2));
    float t = (percent - static_cast<float>(k) / segments) * segments;
    const auto& a = c[static_cast<size_t>(k)];
    const auto& b = c[static_cast<size_t>(k + 1)];
    return BezierCurveUtility::EvaluateBezierTangent(t, a.position, a.position + a.rightTangent,
                                                     b.position + b.leftTangent, b.position);
}

// Adds up m - 1 straight chords, so apart from rounding the result does not exceed the true
// length. A single vertex would divide by zero, hence 0 for fewer than two.
float BezierCurve::GetCurveLengthApproximation(int m) const {
    if (m < 2) return 0;
    float length = 0;
    Vector3 prev = GetPoint(0);
    for (int i = 1; i < m; ++i) {
        Vector3 p = GetPoint(static_cast<float>(i) / static_cast<float>(m - 1));
        length += (p - prev).magnitude();
        prev = p;
    }
    return length;
}

// Adds chord lengths step by step until distance is reached, and returns the first step at or past
// it without interpolating back. If each step covers 0.3, a distance of 1 stops on the fourth
// step, at 1.2.
Vector3 BezierCurve::GetPointAlongTheCurve(float begin, float distance, float& end, float step) const {
    // Since begin is a copy, a caller may pass the same variable as begin and end.
    end = begin;
    if (distance <= 0) return GetPoint(begin);
    // A step of zero or less would never advance.
    if (step <= 0) step = 0.01f;
    float sum = 0, percent = begin;
    Vector3 prev = GetPoint(begin);
    while (true) {
        percent += step;
        // Running off the curve gives its end point, even with distance still left to cover.
        if (percent >= 1) {
            end = 1;
            return GetPoint(1);
        }
        Vector3 p = GetPoint(percent);
        sum += (p - prev).magnitude();
        prev = p;
        if (sum >= distance) {
            end = percent;
            return p;
        }
    }
}

// The list is rebuilt from scratch, so repeated calls add no duplicates. With autoName the point
// objects are named 1, 2, 3 and so on in list order.
void BezierCurve::AutoFill() {
    points.clear();
    for (BezierPoint* p : gameObject()->GetComponentsInChildren<BezierPoint>(false)) points.emplace_back(p);
    if (autoName)
        for (size_t i = 0; i < points.size(); ++i) points[i]->gameObject()->set_name(std::to_string(i + 1));
}

// An index out of range gives 0, which is also the first object's percent.
float BezierCurve_PlaceTransforms::GetPercent(int index) const {
    return index >= 0 && index < static_cast<int>(percents.size()) ? percents[static_cast<size_t>(index)] : 0;
}

void BezierCurve_PlaceTransforms::UpdatePlacement() {
    if (!bezierCurve) return;
    if (autoFill) {
        transforms.clear();
        for (engine::GameObject* c : gameObject()->children())
            if (!c->destroyed()) transforms.emplace_back(c);
    }
    // Both placement methods append one percent per transform, so clearing here keeps entry i of
    // percents paired with entry i of transforms. They also use bezierCurve without testing it and
    // rely on the check above.
    percents.clear();
    if (placementMode == EPlacementMode::Percent) UpdatePlacement_Percent();
    else UpdatePlacement_Spacing();
}

// Five objects get 0, 0.25, 0.5, 0.75 and 1. An empty handle keeps its slot and leaves a gap on
// the curve.
void BezierCurve_PlaceTransforms::UpdatePlacement_Percent() {
    size_t n = transforms.size();
    for (size_t i = 0; i < n; ++i) {
        // A single object sits at the start rather than at 0 / 0.
        float percent = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        if (auto* o = transforms[i].Get()) o->transform()->set_position(bezierCurve->GetPoint(percent));
        percents.push_back(percent);
    }
}

// Each search starts where the previous one really stopped, so an overshoot of up to one step is
// carried along and not corrected. Objects that no longer fit all land at percent 1.
void BezierCurve_PlaceTransforms::UpdatePlacement_Spacing() {
    if (transforms.empty()) return;
    float percent = 0;
    for (size_t i = 0; i < transforms.size(); ++i) {
        Vector3 p = i == 0 ? bezierCurve->GetPoint(0)
                           : bezierCurve->GetPointAlongTheCurve(percent, spacing.spacing, percent, spacing.step);
        if (auto* o = transforms[i].Get()) o->transform()->set_position(p);
        percents.push_back(percent);
    }
}

}  // namespace UniBezier
