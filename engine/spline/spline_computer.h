#pragma once
// A spline that a scene can hold: points in world coordinates and the type,
// both serialised. Moving the object does not move the points.
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/object.h"
#include "engine/spline/spline.h"

namespace engine {

template <>
struct EnumNames<SplineType> {
    static const std::vector<std::pair<const char*, SplineType>>& Table() {
        static const std::vector<std::pair<const char*, SplineType>> t{
            {"Linear", SplineType::Linear}, {"CatmullRom", SplineType::CatmullRom}};
        return t;
    }
};

class SplineComputer : public Component {
    PA_TYPE(SplineComputer, Component)
  public:
    // Serialised; read through the calls below, which pick up changes.
    std::vector<Vector3> points;
    SplineType type = SplineType::CatmullRom;

    int pointCount() const { return static_cast<int>(points.size()); }
    Vector3 GetPoint(int index) const {
        return index >= 0 && index < pointCount() ? points[index] : Vector3::zero;
    }
    void SetPoint(int index, Vector3 position);
    void SetPoints(std::vector<Vector3> values) { points = std::move(values); }
    const std::vector<Vector3>& GetPoints() const { return points; }

    SplineSample Evaluate(double percent) const { return spline().Evaluate(percent); }
    Vector3 EvaluatePosition(double percent) const { return spline().EvaluatePosition(percent); }
    double Travel(double fromPercent, float distance,
                  SplineDirection direction = SplineDirection::Forward) const {
        return spline().Travel(fromPercent, distance, direction);
    }
    float CalculateLength(double from = 0.0, double to = 1.0) const {
        return spline().CalculateLength(from, to);
    }
    SplineSample Project(Vector3 point) const { return spline().Project(point); }

    // The path as last changed; rebuilt when the fields differ from it.
    const Spline& spline() const;

  private:
    mutable Spline cache_;
};

}  // namespace engine
