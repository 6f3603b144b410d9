/*
 * Pairs 2D shape data with the transform that places it in the world. Polygon2DWithTransform
 * carries its own transform handle, while Rectangle is plain data and takes the transform as an
 * argument. The two components wrap these records, and RectangleShape passes its own transform for
 * the caller. World and screen queries reduce to the local 2D tests of Polygon2D and Rectangle.
 */
#pragma once
// Shapes in an object's local x-y plane: a placed convex polygon and a
// centred rectangle, tested against camera rays through screen points.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/render/camera.h"
#include "framework/geometry/polygon2d.h"

namespace UniGeometry {

using engine::Vector3;

// The plane of an object's local x and y axes (normal: its negated forward).
engine::Plane ObjectPlane(const engine::Transform* t);
// The ray's hit on the plane, in front of its origin; false when it misses.
bool RaycastPlane(const engine::Plane& plane, const engine::Ray& ray, Vector3& hit, float& distance);

struct Polygon2DWithTransform {
    using IsRecord = void;
    // When empty, local and world coordinates coincide and z is ignored.
    engine::Handle<engine::Transform> polygonXYPlaneTransform;
    Polygon2D polygon2D{EPolygonPrimitive::Square};
    template <typename V>
    void Visit(V&& v) {
        v("polygonXYPlaneTransform", polygonXYPlaneTransform);
        // Visits the vertex list directly, so it appears as a field of this record and not inside
        // a nested polygon.
        v("vertices", polygon2D.vertices);
    }

    int VertexCount() const { return polygon2D.VertexCount(); }
    std::vector<Vector3> GetVertices() const;
    Vector3 GetVertex(int index) const;
    void ClearVertices() { polygon2D.Clear(); }
    // Projects the point into local space before storing it. Add vertices clockwise, as the convex
    // tests take the inner side from that order.
    void AddVertex(Vector3 world);
    void AddLocalVertex(Vector2 local) { polygon2D.AddVertex(local); }
    Vector2 ProjectIntoLocalSpace(Vector3 world, const engine::Camera* camera) const;
    bool RaycastPolygonPlane(const engine::Ray& ray, Vector3& hit, float& distance) const;
    bool Raycast(const engine::Ray& ray, Vector3& hit, float& distance) const;
    // Takes a screen point, while the overload below takes a world point and an optional camera.
    bool ContainsAsConvex(Vector2 screenPoint, const engine::Camera& camera) const;
    bool ContainsAsConvex(Vector3 world, const engine::Camera* camera) const;
    // Local bounds, before the transform's scale and rotation.
    Vector2 ComputeLocalMin() const { return polygon2D.ComputeMin(); }
    Vector2 ComputeLocalMax() const { return polygon2D.ComputeMax(); }
    Vector2 ComputeLocalSize() const { return polygon2D.ComputeSize(); }
};

// An axis-aligned local rectangle stored by its centre, from which the corner and side helpers
// derive their points.
struct Rectangle {
    using IsRecord = void;
    // x and y are the centre, not a corner: x=2, y=1, width=4, height=2 spans 0 to 4 across and 0
    // to 2 up.
    float x = 0, y = 0, width = 1, height = 1;
    template <typename V>
    void Visit(V&& v) {
        v("x", x);
        v("y", y);
        v("width", width);
        v("height", height);
    }
    static constexpr int VertexCount = 4;
    Vector2 Size() const { return {width, height}; }
    // The centre stays put, so the rectangle grows or shrinks equally on opposite sides.
    void SetSize(Vector2 s) { width = s.x, height = s.y; }
    // Half the size, the reach from the centre to each side.
    Vector2 Extent() const { return {width / 2, height / 2}; }
    Vector2 Center() const { return {x, y}; }
    Vector2 Left() const { return {x - width / 2, y}; }
    Vector2 Right() const { return {x + width / 2, y}; }
    Vector2 Top() const { return {x, y + height / 2}; }
    Vector2 Bottom() const { return {x, y - height / 2}; }
    Vector2 TopLeft() const { return {x - width / 2, y + height / 2}; }
    Vector2 TopRight() const { return {x + width / 2, y + height / 2}; }
    Vector2 BottomRight() const { return {x + width / 2, y - height / 2}; }
    Vector2 BottomLeft() const { return {x - width / 2, y - height / 2}; }
    // Converts from centre to minimum corner, which is what the Rect starts from; for the example
    // above it is {0, 0, 4, 2}.
    engine::Rect GetRect() const { return {x - width / 2, y - height / 2, width, height}; }
    std::vector<Vector3> GetLocalVertices() const;
    std::vector<Vector3> GetWorldVertices(const engine::Transform& t) const;
    bool Contains(Vector2 local) const { return GetRect().Contains(local); }
    bool Contains(const engine::Transform& t, Vector3 world) const;
    bool Contains(const engine::Transform& t, const engine::Camera& camera, Vector2 screen) const;
    // On false, world may still hold a plane hit outside the rectangle, so check the result before
    // using it.
    bool Project(const engine::Transform& t, const engine::Camera& camera, Vector2 screen, Vector3& world) const;
    bool Raycast(const engine::Transform& t, const engine::Ray& ray, Vector3& hit, float& distance) const;
};

// The polygon is placed by the handle inside it, not by this component's own transform, so that
// handle has to be set for the shape to follow an object.
class PolygonShape : public engine::Component {
    PA_TYPE(PolygonShape, engine::Component)
  public:
    Polygon2DWithTransform polygon;
    engine::Color gizmoColor = engine::Color(1, 0, 0, 1);
};

class RectangleShape : public engine::Component {
    PA_TYPE(RectangleShape, engine::Component)
  public:
    Rectangle rectangle;
    engine::Color gizmoColor = engine::Color(1, 0, 0, 1);
    Vector2 LocalSize() const { return rectangle.Size(); }
    // Sets the local size; the world size also depends on the transform's scale.
    void SetLocalSize(Vector2 s) { rectangle.SetSize(s); }
    Vector2 LossyWorldSize() const;
    bool Project(const engine::Camera& camera, Vector2 screen, Vector3& world) const {
        return rectangle.Project(*transform(), camera, screen, world);
    }
    bool Contains(const engine::Camera& camera, Vector2 screen) const {
        return rectangle.Contains(*transform(), camera, screen);
    }
    std::vector<Vector3> GetWorldVertices() const { return rectangle.GetWorldVertices(*transform()); }
};

}  // namespace UniGeometry
