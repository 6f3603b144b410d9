/*
 * Tests screen points and rays against flat shapes placed by a transform. A screen point becomes a
 * camera ray, the ray is cut with the object's plane, and the hit is taken into local space, where
 * a 2D test on x and y decides. Polygons and rectangles share ObjectPlane and RaycastPlane and
 * differ in that last test.
 */
#include "framework/geometry/placed_shapes.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"

namespace UniGeometry {

PA_DEFINE_TYPE(PolygonShape, "UniGeometry.PolygonShape", "UniGeometry.PolygonShape") {
    b.Field("polygon", &PolygonShape::polygon);
    b.Field("gizmoColor", &PolygonShape::gizmoColor);
}
PA_DEFINE_TYPE(RectangleShape, "UniGeometry.RectangleShape", "UniGeometry.RectangleShape") {
    b.Field("rectangle", &RectangleShape::rectangle);
    b.Field("gizmoColor", &RectangleShape::gizmoColor);
}

engine::Plane ObjectPlane(const engine::Transform* t) {
    // Without a transform this is the world x-y plane, facing the same way as that of an unrotated
    // object at the origin.
    if (!t) return engine::Plane(Vector3{0, 0, -1}, Vector3{0, 0, 0});
    return engine::Plane(t->forward() * -1.0f, t->position());
}

bool RaycastPlane(const engine::Plane& plane, const engine::Ray& ray, Vector3& hit, float& distance) {
    // Reset first, so a miss leaves a defined hit point.
    hit = {0, 0, 0};
    if (!plane.Raycast(ray, distance)) return false;
    hit = ray.GetPoint(distance);
    return true;
}

std::vector<Vector3> Polygon2DWithTransform::GetVertices() const {
    std::vector<Vector3> out;
    for (int i = 0; i < VertexCount(); ++i) out.push_back(GetVertex(i));
    return out;
}

// The index must lie between 0 and VertexCount() - 1; it is not checked.
Vector3 Polygon2DWithTransform::GetVertex(int index) const {
    Vector2 v = polygon2D.vertices[static_cast<size_t>(index)];
    const engine::Transform* t = polygonXYPlaneTransform.Get();
    return t ? t->TransformPoint({v.x, v.y, 0}) : Vector3{v.x, v.y, 0};
}

void Polygon2DWithTransform::AddVertex(Vector3 world) { polygon2D.AddVertex(ProjectIntoLocalSpace(world, nullptr)); }

// Without a camera the local z is dropped: for an unrotated, unscaled object at (10, 0, 0), the
// point (12, 3, 7) becomes (2, 3). With a camera, the point is first moved along its view ray onto
// the plane, so the result is where it appears on the shape. If that ray misses, the world origin
// is used instead.
Vector2 Polygon2DWithTransform::ProjectIntoLocalSpace(Vector3 p, const engine::Camera* camera) const {
    const engine::Transform* t = polygonXYPlaneTransform.Get();
    if (!t) return {p.x, p.y};
    if (camera) {
        Vector3 screen = camera->WorldToScreenPoint(p);
        Vector3 hit;
        float d;
        p = RaycastPlane(ObjectPlane(t), camera->ScreenPointToRay(screen), hit, d) ? hit : Vector3{0, 0, 0};
    }
    Vector3 local = t->InverseTransformPoint(p);
    return {local.x, local.y};
}

bool Polygon2DWithTransform::RaycastPolygonPlane(const engine::Ray& ray, Vector3& hit, float& distance) const {
    return RaycastPlane(ObjectPlane(polygonXYPlaneTransform.Get()), ray, hit, distance);
}

bool Polygon2DWithTransform::Raycast(const engine::Ray& ray, Vector3& hit, float& distance) const {
    // No camera is passed because the hit already lies on the plane.
    return RaycastPolygonPlane(ray, hit, distance) && ContainsAsConvex(hit, nullptr);
}

bool Polygon2DWithTransform::ContainsAsConvex(Vector3 world, const engine::Camera* camera) const {
    // With tolerance 0, a point exactly on an edge counts as outside.
    return polygon2D.ContainsAsConvex(ProjectIntoLocalSpace(world, camera), 0);
}

bool Polygon2DWithTransform::ContainsAsConvex(Vector2 screenPoint, const engine::Camera& camera) const {
    Vector3 hit;
    float d;
    return Raycast(camera.ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), hit, d);
}

// Clockwise from the bottom left, the same order as the default square of Polygon2D.
std::vector<Vector3> Rectangle::GetLocalVertices() const {
    return {{BottomLeft().x, BottomLeft().y, 0}, {TopLeft().x, TopLeft().y, 0}, {TopRight().x, TopRight().y, 0},
            {BottomRight().x, BottomRight().y, 0}};
}

std::vector<Vector3> Rectangle::GetWorldVertices(const engine::Transform& t) const {
    std::vector<Vector3> out;
    for (Vector3 v : GetLocalVertices()) out.push_back(t.TransformPoint(v));
    return out;
}

// Depth is ignored: a point in front of or behind the rectangle counts if its local x and y fall
// inside.
bool Rectangle::Contains(const engine::Transform& t, Vector3 world) const {
    Vector3 local = t.InverseTransformPoint(world);
    return Contains(Vector2{local.x, local.y});
}

// hit and distance are filled in when the plane is hit, even if the point lies outside the
// rectangle and the result is false.
bool Rectangle::Raycast(const engine::Transform& t, const engine::Ray& ray, Vector3& hit, float& distance) const {
    if (!RaycastPlane(ObjectPlane(&t), ray, hit, distance)) return false;
    Vector3 local = t.InverseTransformPoint(hit);
    return Contains(Vector2{local.x, local.y});
}

bool Rectangle::Project(const engine::Transform& t, const engine::Camera& camera, Vector2 screen, Vector3& world) const {
    float d;
    return Raycast(t, camera.ScreenPointToRay({screen.x, screen.y, 0}), world, d);
}

bool Rectangle::Contains(const engine::Transform& t, const engine::Camera& camera, Vector2 screen) const {
    Vector3 hit;
    return Project(t, camera, screen, hit);
}

Vector2 RectangleShape::LossyWorldSize() const {
    // Scales each side by its own axis: a 2 by 1 rectangle under scale (3, 2) measures 6 by 2. A
    // negative scale gives a negative size.
    Vector3 s = transform()->lossyScale();
    return {rectangle.width * s.x, rectangle.height * s.y};
}

}  // namespace UniGeometry
