#pragma once
// A path through points: straight segments, or a uniform Catmull-Rom curve
// through every point with mirrored end tangents. Percent runs over the
// segments evenly (0 at the first point, 1 at the last); distances go through
// an arc-length table sampled at a fixed resolution, so results are the same
// on every run.
#include <cstdint>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

enum class SplineType { Linear, CatmullRom };
enum class SplineDirection { Forward, Backward };

struct SplineSample {
    Vector3 position;
    Vector3 direction = Vector3::forward;  // unit tangent
    double percent = 0.0;
};

class Spline {
  public:
    // Table samples per segment; fixed so lengths and travel are reproducible.
    static constexpr int kSamplesPerSegment = 64;

    Spline() = default;
    Spline(std::vector<Vector3> points, SplineType type);

    const std::vector<Vector3>& points() const { return points_; }
    void SetPoints(std::vector<Vector3> points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    // Out-of-range indices read as the origin and are ignored on write.
    Vector3 GetPoint(int index) const;
    void SetPoint(int index, Vector3 position);
    SplineType type() const { return type_; }
    void set_type(SplineType type);

    Vector3 EvaluatePosition(double percent) const;
    SplineSample Evaluate(double percent) const;
    // The percent reached by moving `distance` along the path from `fromPercent`;
    // clamped to the ends.
    double Travel(double fromPercent, float distance,
                  SplineDirection direction = SplineDirection::Forward) const;
    float CalculateLength(double from = 0.0, double to = 1.0) const;
    // The nearest point of the path; of equally near points the lowest percent.
    SplineSample Project(Vector3 point) const;
    // Names this path's content: a new number at every change of points or
    // type, never given to another content, so results kept under it hold
    // while it stands (copies share it with the content they copied).
    uint64_t revision() const { return revision_; }

  private:
    int segmentCount() const {
        return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1;
    }
    Vector3 Control(int index) const;  // points with the mirrored phantom ends
    Vector3 SegmentPosition(int segment, double t) const;
    Vector3 SegmentTangent(int segment, double t) const;
    void Locate(double percent, int& segment, double& t) const;
    double LengthAt(double percent) const;
    double PercentAtLength(double length) const;
    void Rebuild();

    std::vector<Vector3> points_;
    SplineType type_ = SplineType::CatmullRom;
    std::vector<Vector3> samples_;  // positions at sample k / (segments * kSamplesPerSegment)
    std::vector<double> lengths_;   // cumulative length at each sample
    uint64_t revision_ = 0;         // 0: never built (no points)
};

}  // namespace engine
