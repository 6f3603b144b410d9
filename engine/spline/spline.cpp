/*
 * Evaluates a path by percent, converts between percent and distance, and finds the point of the
 * path nearest to a position. Changes to points or type go through Rebuild, which takes a new
 * revision and refills samples_ and lengths_ together. Evaluation works on the control points
 * directly, while travel, length and projection read those tables. With fewer than two points
 * there are no segments and both tables stay empty, so the public queries test for that before
 * they index anything.
 */
#include "engine/spline/spline.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

// std::clamp would let NaN through, and the callers' conversion to int would then be undefined.
double Clamp01(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

// Squared distance from p to segment ab and the parameter of the nearest point.
double SegmentDistance2(Vector3 p, Vector3 a, Vector3 b, double& u) {
    // Widened to double before subtracting, so close points far from the origin keep their small
    // differences.
    double abx = double(b.x) - a.x, aby = double(b.y) - a.y, abz = double(b.z) - a.z;
    double apx = double(p.x) - a.x, apy = double(p.y) - a.y, apz = double(p.z) - a.z;
    double len2 = abx * abx + aby * aby + abz * abz;
    // For a = (0,0,0), b = (4,0,0), p = (1,2,0) this gives u = 4 / 16 = 0.25 and a squared
    // distance of 4. A segment of no length takes u = 0, which measures to a.
    u = len2 > 0 ? std::clamp((apx * abx + apy * aby + apz * abz) / len2, 0.0, 1.0) : 0.0;
    double dx = apx - abx * u, dy = apy - aby * u, dz = apz - abz * u;
    return dx * dx + dy * dy + dz * dz;
}

double Distance2(Vector3 a, Vector3 b) {
    double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

Spline::Spline(std::vector<Vector3> points, SplineType type)
    : points_(std::move(points)), type_(type) {
    Rebuild();
}

void Spline::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    Rebuild();
}

Vector3 Spline::GetPoint(int index) const {
    return index >= 0 && index < pointCount() ? points_[index] : Vector3::zero;
}

// Each accepted write rebuilds the whole table and takes a new revision, even for an unchanged
// position; SetPoints does it once for many.
void Spline::SetPoint(int index, Vector3 position) {
    if (index < 0 || index >= pointCount()) return;
    points_[index] = position;
    Rebuild();
}

void Spline::set_type(SplineType type) {
    // Setting the same type keeps the revision, so results held under it stay valid.
    if (type == type_) return;
    type_ = type;
    Rebuild();
}

// Needs at least two points. An end neighbour is the inner one reflected through the end point:
// points at 0 and 2 on an axis give -2 before the first.
Vector3 Spline::Control(int index) const {
    int n = pointCount();
    if (index < 0) return points_[0] * 2.0f - points_[1];
    if (index >= n) return points_[n - 1] * 2.0f - points_[n - 2];
    return points_[index];
}

Vector3 Spline::SegmentPosition(int segment, double t) const {
    Vector3 p1 = points_[segment], p2 = points_[segment + 1];
    float ft = static_cast<float>(t);
    if (type_ == SplineType::Linear) return p1 + (p2 - p1) * ft;
    Vector3 p0 = Control(segment - 1), p3 = Control(segment + 2);
    float t2 = ft * ft, t3 = t2 * ft;
    // At t = 0 this is p1, and at t = 1 the terms add up to 2 * p2 before the halving, so
    // neighbouring segments meet at their shared point.
    return (p1 * 2.0f + (p2 - p0) * ft + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// The derivative of SegmentPosition by the segment's own t, not by percent and not of unit length;
// Evaluate normalizes it.
Vector3 Spline::SegmentTangent(int segment, double t) const {
    Vector3 p1 = points_[segment], p2 = points_[segment + 1];
    if (type_ == SplineType::Linear) return p2 - p1;
    Vector3 p0 = Control(segment - 1), p3 = Control(segment + 2);
    float ft = static_cast<float>(t);
    return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * ft) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * ft * ft)) *
           0.5f;
}

void Spline::Locate(double percent, int& segment, double& t) const {
    int segments = segmentCount();
    double x = Clamp01(percent) * segments;
    // With 4 segments, 0.625 gives x = 2.5: segment 2, t = 0.5. Percent 1 gives x = 4, which the
    // cap turns into segment 3 with t = 1 instead of a segment past the end.
    segment = std::min(static_cast<int>(std::floor(x)), segments - 1);
    t = x - segment;
}

Vector3 Spline::EvaluatePosition(double percent) const {
    if (points_.empty()) return Vector3::zero;
    if (segmentCount() == 0) return points_[0];
    int segment;
    double t;
    Locate(percent, segment, t);
    return SegmentPosition(segment, t);
}

SplineSample Spline::Evaluate(double percent) const {
    SplineSample s;
    s.percent = Clamp01(percent);
    s.position = EvaluatePosition(s.percent);
    // A path without segments keeps the sample's default direction.
    if (segmentCount() == 0) return s;
    int segment;
    double t;
    Locate(s.percent, segment, t);
    Vector3 d = SegmentTangent(segment, t);
    // Repeated points give no tangent; the nearest chord with a length stands in,
    // looking ahead first.
    for (int a = segment; d.sqrMagnitude() < 1e-12f && a < segmentCount(); ++a)
        d = points_[a + 1] - points_[a];
    for (int a = segment - 1; d.sqrMagnitude() < 1e-12f && a >= 0; --a)
        d = points_[a + 1] - points_[a];
    // The threshold is a squared length, so a vector shorter than about 1e-6 counts as none.
    // Forward remains when no chord is longer either.
    s.direction = d.sqrMagnitude() < 1e-12f ? Vector3::forward : d.normalized();
    return s;
}

void Spline::Rebuild() {
    static std::atomic<uint64_t> revisions{0};
    // The counter is shared by all splines, and adding 1 keeps 0 for a path never built. Relaxed
    // order is enough because only the uniqueness of the number matters.
    revision_ = revisions.fetch_add(1, std::memory_order_relaxed) + 1;
    samples_.clear();
    lengths_.clear();
    int segments = segmentCount();
    if (segments == 0) return;
    int total = segments * kSamplesPerSegment;
    samples_.reserve(total + 1);
    lengths_.reserve(total + 1);
    for (int k = 0; k <= total; ++k) {
        // With 2 segments, k = 64 starts segment 1 at t = 0, and k = 128 is capped to segment 1
        // with t = 1, so the last point is sampled too.
        int segment = std::min(k / kSamplesPerSegment, segments - 1);
        double t = static_cast<double>(k - segment * kSamplesPerSegment) / kSamplesPerSegment;
        samples_.push_back(SegmentPosition(segment, t));
        lengths_.push_back(
            k == 0 ? 0.0 : lengths_.back() + std::sqrt(Distance2(samples_[k - 1], samples_[k])));
    }
}

double Spline::LengthAt(double percent) const {
    if (lengths_.empty()) return 0.0;
    int last = static_cast<int>(lengths_.size()) - 1;
    double x = Clamp01(percent) * last;
    // Capped at the last interval so that k + 1 stays inside the table when percent is 1.
    int k = std::min(static_cast<int>(std::floor(x)), last - 1);
    return lengths_[k] + (x - k) * (lengths_[k + 1] - lengths_[k]);
}

double Spline::PercentAtLength(double length) const {
    if (lengths_.empty()) return 0.0;
    int last = static_cast<int>(lengths_.size()) - 1;
    if (length <= 0) return 0.0;
    if (length >= lengths_.back()) return 1.0;
    // The first sample at or beyond the length; the interval before it holds it.
    int k = static_cast<int>(std::lower_bound(lengths_.begin(), lengths_.end(), length) -
                             lengths_.begin());
    // A length strictly between 0 and the total puts k between 1 and last, so k - 1 is a valid
    // index. On a straight segment of length 32 the samples lie 0.5 apart: length 8.25 finds k =
    // 17, u = 0.5 and percent 16.5 / 64.
    double span = lengths_[k] - lengths_[k - 1];
    double u = span > 0 ? (length - lengths_[k - 1]) / span : 0.0;
    return (k - 1 + u) / last;
}

double Spline::Travel(double fromPercent, float distance, SplineDirection direction) const {
    if (lengths_.empty()) return Clamp01(fromPercent);
    double signedDistance = direction == SplineDirection::Forward ? distance : -distance;
    // Going through the table could shift a percent that lies among repeated points, where many
    // percents share one length.
    if (signedDistance == 0) return Clamp01(fromPercent);
    return PercentAtLength(LengthAt(fromPercent) + signedDistance);
}

float Spline::CalculateLength(double from, double to) const {
    // The absolute value makes the order of the two percents irrelevant.
    return static_cast<float>(std::fabs(LengthAt(to) - LengthAt(from)));
}

SplineSample Spline::Project(Vector3 point) const {
    if (samples_.empty()) return Evaluate(0.0);
    int last = static_cast<int>(samples_.size()) - 1;
    // Negative means no candidate yet, as a squared distance is never below 0.
    double best = -1;
    double bestPercent = 0;
    for (int k = 0; k < last; ++k) {
        double u;
        double d = SegmentDistance2(point, samples_[k], samples_[k + 1], u);
        // Only a clearly nearer point replaces the best, so ties keep the lower percent.
        if (best < 0 || d < best - 1e-9 * std::max(1.0, best)) {
            best = d;
            bestPercent = (k + u) / last;
        }
    }
    // A linear path needs no refinement, because its table lies exactly on its segments.
    if (type_ == SplineType::CatmullRom) {
        // The table is a polyline; close in on the curve itself near the winner.
        double lo = std::max(0.0, bestPercent - 1.0 / last),
               hi = std::min(1.0, bestPercent + 1.0 / last);
        // Each round drops a third of the bracket, so 60 rounds shrink it by a factor of about
        // 3e-11.
        for (int i = 0; i < 60; ++i) {
            double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
            if (Distance2(point, EvaluatePosition(m1)) <= Distance2(point, EvaluatePosition(m2)))
                hi = m2;
            else
                lo = m1;
        }
        // The search assumes a single minimum in the bracket; where there are more it may settle
        // on a worse one, so the table's result stands unless the refined point is at least as
        // near.
        double refined = (lo + hi) / 2;
        if (Distance2(point, EvaluatePosition(refined)) <=
            Distance2(point, EvaluatePosition(bestPercent)))
            bestPercent = refined;
    }
    return Evaluate(bestPercent);
}

}  // namespace engine
