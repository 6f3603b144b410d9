/*
 * Keeps the curve maths apart from the scene: BezierCurveUtility and the free functions work on
 * plain BezierControlPoint values, which BezierCurve builds from its point handles.
 * BezierCurve_PlaceTransforms reads a BezierCurve to position game objects and records the percent
 * used for each. No class here overrides a component callback, so AutoFill and UpdatePlacement
 * take effect when something calls them.
 */
#pragma once
// A scene-authored curve: control points (objects with optional tangent
// handles) joined by cubic Bezier segments, and placement along it.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace UniBezier {

using engine::Vector3;

struct BezierCurveUtility {
    static Vector3 EvaluateBezier(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
    static Vector3 EvaluateBezierTangent(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3);
};

// Tangents are offsets from position, not positions of their own.
struct BezierControlPoint {
    Vector3 position, leftTangent, rightTangent;
};

// Both functions sample at the same places in the same order, so entry i of one belongs to entry i
// of the other.
std::vector<Vector3> ComputeVertices(const std::vector<BezierControlPoint>& points, int verticesBySegment);
std::vector<Vector3> ComputeTangents(const std::vector<BezierControlPoint>& points, int verticesBySegment);

class BezierTangentPoint : public engine::Component {
    PA_TYPE(BezierTangentPoint, engine::Component)
};

class BezierPoint : public engine::Component {
    PA_TYPE(BezierPoint, engine::Component)
  public:
    engine::Handle<BezierTangentPoint> leftTangent;
    engine::Handle<BezierTangentPoint> rightTangent;
};

class BezierCurve : public engine::Component {
    PA_TYPE(BezierCurve, engine::Component)
  public:
    // The order sets the path: segment k joins points k and k + 1, using the right tangent of the
    // first and the left tangent of the second.
    std::vector<engine::Handle<BezierPoint>> points;
    bool autoFill = true;
    bool autoName = false;
    int verticesBySegment = 10;

    std::vector<BezierControlPoint> ComputeControlPoints() const;
    // The UniBezier:: prefix is needed, because inside the class the bare name finds this member
    // and not the free function.
    std::vector<Vector3> ComputeVertices() const { return UniBezier::ComputeVertices(ComputeControlPoints(), verticesBySegment); }
    std::vector<Vector3> ComputeTangents() const { return UniBezier::ComputeTangents(ComputeControlPoints(), verticesBySegment); }
    Vector3 GetPoint(float percent) const;
    Vector3 GetTangent(float percent) const;
    float GetCurveLengthApproximation(int vertexCount) const;
    // endPercent returns where the walk stopped, ready to serve as the next beginPercent.
    Vector3 GetPointAlongTheCurve(float beginPercent, float distance, float& endPercent, float stepInPercent) const;
    // Collects the active points on this object and below it, in hierarchy order.
    void AutoFill();
};

class BezierCurve_PlaceTransforms : public engine::Component {
    PA_TYPE(BezierCurve_PlaceTransforms, engine::Component)
  public:
    enum class EPlacementMode { Percent = 0, Spacing = 1 };
    // spacing is a world distance between neighbours, while step is the percent advanced per
    // measurement. A smaller step lands closer to the wanted spacing but evaluates the curve more
    // often.
    struct SpacingInfos {
        using IsRecord = void;
        float spacing = 1;
        float step = 0.01f;
        template <typename V>
        void Visit(V&& v) {
            v("spacing", spacing);
            v("step", step);
        }
    };
    bool autoFill = true;
    engine::Handle<BezierCurve> bezierCurve;
    EPlacementMode placementMode = EPlacementMode::Percent;
    SpacingInfos spacing;
    std::vector<engine::Handle<engine::GameObject>> transforms;
    std::vector<float> percents;

    float GetPercent(int index) const;
    void UpdatePlacement();
    void UpdatePlacement_Percent();
    void UpdatePlacement_Spacing();
};

}  // namespace UniBezier
