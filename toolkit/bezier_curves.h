#pragma once
// Quadratic and cubic Bézier curves in 3D.
#include <vector>

#include "engine/math/vector.h"

namespace toolkit {

class QuadraticBezierCurve {
  public:
    // The first three points; missing ones are the origin.
    explicit QuadraticBezierCurve(const std::vector<engine::Vector3>& points);
    engine::Vector3 GetPoint(float t) const { return CalculateQuadraticBezierPoint(t, controlVerts[0], controlVerts[1], controlVerts[2]); }
    engine::Vector3 GetPointEase(float t, bool useEaseOut) const;
    static engine::Vector3 CalculateQuadraticBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
    static float easeOut(float start, float end, float v);
    static float easeInCubic(float start, float end, float v);
    engine::Vector3 controlVerts[3];
};

class CubicBezierCurve {
  public:
    // The first four points; missing ones are the origin.
    explicit CubicBezierCurve(const std::vector<engine::Vector3>& points);
    engine::Vector3 GetPoint(float t) const;
    // A third of the derivative, not normalised.
    engine::Vector3 GetTangent(float t) const;
    float GetClosestParam(engine::Vector3 point, float threshold = 0.01f) const {
        return GetClosestParamRec(point, 0, 1, threshold);
    }
    engine::Vector3 controlVerts[4];

  private:
    float GetClosestParamRec(engine::Vector3 point, float begin, float end, float threshold) const;
};

}  // namespace toolkit
