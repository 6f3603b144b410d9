/*
 * Answers whether a screen point lies in a UI rectangle, a 2D collider or a rectangle shape, and
 * registers the fields of the shape zones. Each test fetches its shape through a handle, asks the
 * shape with the given camera, then flips the answer if the zone is inverted. The zones differ in
 * what a missing shape means, so that case needs care when changing them.
 */
#include "framework/button/shape_zones.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform_utility.h"

namespace UniButton {

PA_DEFINE_TYPE(TouchZone_UIRect, "UniButton.TouchZone_UIRect", "UniButton.TouchZone_UIRect") {
    b.Field("uiRect", &TouchZone_UIRect::uiRect);
    b.Field("invertZone", &TouchZone_UIRect::invertZone);
}
PA_DEFINE_TYPE(TouchZone_PhysicsShape2D, "UniButton.TouchZone_PhysicsShape2D", "UniButton.TouchZone_PhysicsShape2D") {
    b.Field("physicsShape2D", &TouchZone_PhysicsShape2D::physicsShape2D);
    b.Field("invertZone", &TouchZone_PhysicsShape2D::invertZone);
}
PA_DEFINE_TYPE(TouchZone_RectangleShape, "UniButton.TouchZone_RectangleShape", "UniButton.TouchZone_RectangleShape") {
    b.Field("rectangleShape", &TouchZone_RectangleShape::rectangleShape);
    b.Field("invertZone", &TouchZone_RectangleShape::invertZone);
}
// The polygon and rectangle zones register no invertZone, since they have none.
PA_DEFINE_TYPE(TouchZone_TransformedPolygon, "UniButton.TouchZone_TransformedPolygon",
               "UniButton.TouchZone_TransformedPolygon") {
    b.Field("polygon", &TouchZone_TransformedPolygon::polygon);
    b.Field("gizmoColor", &TouchZone_TransformedPolygon::gizmoColor);
}
PA_DEFINE_TYPE(TouchZone_TransformedRectangle, "UniButton.TouchZone_TransformedRectangle",
               "UniButton.TouchZone_TransformedRectangle") {
    b.Field("rectangle", &TouchZone_TransformedRectangle::rectangle);
    b.Field("gizmoColor", &TouchZone_TransformedRectangle::gizmoColor);
}

// A missing rectangle counts as not inside, so an inverted zone without one contains every point.
bool TouchZone_UIRect::_ContainsScreenPoint(engine::Vector2 p, const engine::Camera& camera) const {
    const engine::RectTransform* r = uiRect.Get();
    bool inside = r && engine::RectTransformUtility::RectangleContainsScreenPoint(*r, p, &camera);
    return invertZone ? !inside : inside;
}

bool TouchZone_PhysicsShape2D::_ContainsScreenPoint(engine::Vector2 p, const engine::Camera& camera) const {
    const engine::Collider2D* shape = physicsShape2D.Get();
    // Returns before the inversion, so a zone without a collider contains nothing even when
    // inverted, unlike the UI and rectangle shape zones.
    if (!shape) return false;
    engine::Vector3 hit;
    // The plane test needs somewhere to write the distance; it is not read afterwards.
    float d;
    // No projection onto the shape's plane: outside, even when inverted.
    if (!UniGeometry::RaycastPlane(UniGeometry::ObjectPlane(shape->transform()), camera.ScreenPointToRay({p.x, p.y, 0}),
                                   hit, d))
        return false;
    // The 2D test takes just x and y of the point where the camera ray meets the collider's plane.
    bool inside = shape->OverlapPoint({hit.x, hit.y});
    return invertZone ? !inside : inside;
}

// Uses the zone's own camera from GetCamera, not one passed in. With no camera or no shape it
// returns false and leaves world untouched, so callers must check the result first.
bool TouchZone_RectangleShape::Project(engine::Vector2 screen, engine::Vector3& world) const {
    const engine::Camera* camera = GetCamera();
    const UniGeometry::RectangleShape* r = rectangleShape.Get();
    return camera && r && r->Project(*camera, screen, world);
}

// As with the UI rectangle, a missing shape gives false before inversion and therefore true for an
// inverted zone.
bool TouchZone_RectangleShape::_ContainsScreenPoint(engine::Vector2 p, const engine::Camera& camera) const {
    const UniGeometry::RectangleShape* r = rectangleShape.Get();
    bool inside = r && r->Contains(camera, p);
    return invertZone ? !inside : inside;
}

}  // namespace UniButton
