/*
 * Keeps a vertex list and answers geometric questions about it, with no derived value stored
 * beside the list. The static helpers take plain points and vertex lists, so a caller can use them
 * without building a polygon. Overlaps goes through PolygonCollision, and the member push
 * overloads go through the static ones, passing this polygon's minimum and maximum corners as the
 * bounds.
 */
#pragma once
// A convex polygon in a plane, clockwise with x right and y up, and the 2D
// toolkit around it: containment, distances, ray casts, separating-axis
// overlap and push-out vectors.
#include <limits>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/math/vector.h"

namespace UniGeometry {

using engine::Vector2;

enum class EPolygonPrimitive { Square = 0 };

class Polygon2D {
  public:
    struct PolygonCollisionResult {
        bool WillIntersect = false;
        bool Intersect = false;
        Vector2 MinimumTranslationVector;
    };
    static constexpr float kMaxFloat = std::numeric_limits<float>::max();

    Polygon2D() = default;
    explicit Polygon2D(EPolygonPrimitive p) { MakeInto(p); }
    void MakeInto(EPolygonPrimitive p);

    // The sole per-object state. Callers may edit it directly, since no cached size or bounds has
    // to be refreshed afterwards.
    std::vector<Vector2> vertices;
    const std::vector<Vector2>& Vertices() const { return vertices; }
    // Signed, so subtracting one for an empty polygon gives -1 instead of wrapping to a huge
    // index.
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    void Clear() { vertices.clear(); }
    void AddVertex(Vector2 v) { vertices.push_back(v); }

    Vector2 ComputeMin() const;
    Vector2 ComputeMax() const;
    float ComputeWidth() const { return ComputeSize().x; }
    float ComputeHeight() const { return ComputeSize().y; }
    Vector2 ComputeSize() const { return ComputeMax() - ComputeMin(); }

    bool ContainsAsConvex(Vector2 p, float tolerance = 0) const;
    static bool IsInHalfSpace(Vector2 a, Vector2 b, Vector2 p, float tolerance);
    float DistancePointToPolygon(Vector2 p, Vector2* out = nullptr) const;
    static float DistancePointToConvexBounds(Vector2 p, const std::vector<Vector2>& v, Vector2& out);
    static float DistancePointToSegment(Vector2 a, Vector2 b, Vector2 p, Vector2* out = nullptr);
    static Vector2 DistanceVectorPointToSegment(Vector2 a, Vector2 b, Vector2 p);
    // Turns a vector a quarter clockwise with y up: (0, 1) becomes (1, 0). On an edge of a
    // clockwise polygon this points to the inside.
    static Vector2 LeftPerp(Vector2 v) { return {v.y, -v.x}; }
    // The opposite quarter turn: (0, 1) becomes (-1, 0), which points out of a clockwise polygon.
    static Vector2 RightPerp(Vector2 v) { return {-v.y, v.x}; }

    bool Raycast(const engine::Ray& ray, float& t, Vector2& point, Vector2& normal, float tmax = kMaxFloat) const;
    bool RaycastPerimeter(const engine::Ray& ray, float& t, Vector2& point, Vector2& normal, float tmax = kMaxFloat) const;
    static bool RayIntersectsSegment(const engine::Ray& ray, Vector2 p0, Vector2 p1, float& t, float tmax = kMaxFloat);

    static PolygonCollisionResult PolygonCollision(const std::vector<Vector2>& a, const std::vector<Vector2>& b,
                                                   Vector2 velocity);
    // Zero velocity makes this a test of the present positions; the translation vector in the
    // result is dropped.
    bool Overlaps(const std::vector<Vector2>& other) const {
        return PolygonCollision(vertices, other, {0, 0}).Intersect;
    }
    static void ProjectPolygon(Vector2 axis, const std::vector<Vector2>& v, float& min, float& max);
    // Signed gap between two intervals: [0, 2] and [3, 5] give 1, touching ones give 0, and [0, 4]
    // with [3, 5] gives -1. A negative result means overlap. Each min must not exceed its max.
    static float IntervalDistance(float minA, float maxA, float minB, float maxB) {
        return minA < minB ? minB - maxA : minA - maxB;
    }

    static Vector2 ComputePushVectorToKeepInsideBounds(Vector2 vertex, Vector2 min, Vector2 max);
    static Vector2 ComputePushVectorToKeepInsideBounds(const std::vector<Vector2>& v, Vector2 min, Vector2 max);
    static Vector2 ComputePushVectorToKeepInsideBounds(const std::vector<Vector2>& v, Vector2 min, Vector2 max,
                                                       float thickness);
    // The limit is the axis-aligned box around this polygon, not its edges, so for a triangle a
    // point may end in a corner of the box outside the triangle.
    Vector2 ComputePushVectorToKeepInsideBounds(const std::vector<Vector2>& v) const {
        return ComputePushVectorToKeepInsideBounds(v, ComputeMin(), ComputeMax());
    }
    Vector2 ComputePushVectorToKeepInsideBounds(const std::vector<Vector2>& v, float thickness) const {
        return ComputePushVectorToKeepInsideBounds(v, ComputeMin(), ComputeMax(), thickness);
    }
    float ComputePushDistanceAlongADirectionToGetInsidePolygon(Vector2 direction, Vector2 vertex) const;
    Vector2 ComputePushVectorAlongDirectionToGetInsidePolygon(Vector2 direction, const std::vector<Vector2>& v) const;

  private:
    bool Cast(const engine::Ray& ray, float& t, Vector2& point, Vector2& normal, float tmax, bool perimeter) const;
};

}  // namespace UniGeometry
