/*
 * Declares touch zones that differ in where their shape lives: three point to a shape on another
 * component through a handle, and two hold the shape by value. They plug into TouchZoneBase by
 * overriding one containment test, which receives the point and the camera. The handle-based zones
 * can also be inverted, to react outside the shape.
 */
#pragma once
// Touch zones over shapes: a UI element's rectangle, a 2D physics shape, a
// rectangle shape, and a polygon or rectangle in the zone's own plane.
#include "engine/physics2d/collider2d.h"
#include "engine/ui/rect_transform.h"
#include "framework/button/touch_zone.h"
#include "framework/geometry/placed_shapes.h"

namespace UniButton {

class TouchZone_UIRect : public TouchZoneBase {
    PA_TYPE(TouchZone_UIRect, TouchZoneBase)
  public:
    engine::Handle<engine::RectTransform> uiRect;
    bool invertZone = false;

  protected:
    bool _ContainsScreenPoint(engine::Vector2 p, const engine::Camera& camera) const override;
};

class TouchZone_PhysicsShape2D : public TouchZoneBase {
    PA_TYPE(TouchZone_PhysicsShape2D, TouchZoneBase)
  public:
    engine::Handle<engine::Collider2D> physicsShape2D;
    bool invertZone = false;

  protected:
    bool _ContainsScreenPoint(engine::Vector2 p, const engine::Camera& camera) const override;
};

class TouchZone_RectangleShape : public TouchZoneBase {
    PA_TYPE(TouchZone_RectangleShape, TouchZoneBase)
  public:
    engine::Handle<UniGeometry::RectangleShape> rectangleShape;
    bool invertZone = false;
    // Turns a screen point into a point on the shape; the bool says whether world was filled.
    bool Project(engine::Vector2 screen, engine::Vector3& world) const;

  protected:
    bool _ContainsScreenPoint(engine::Vector2 p, const engine::Camera& camera) const override;
};

class TouchZone_TransformedPolygon : public TouchZoneBase {
    PA_TYPE(TouchZone_TransformedPolygon, TouchZoneBase)
  public:
    // The test passes in no transform, so the placement has to come from the polygon itself.
    UniGeometry::Polygon2DWithTransform polygon;
    // Opaque red by default; the containment test does not read it.
    engine::Color gizmoColor = engine::Color(1, 0, 0, 1);

  protected:
    bool _ContainsScreenPoint(engine::Vector2 p, const engine::Camera& camera) const override {
        return polygon.ContainsAsConvex(p, camera);
    }
};

class TouchZone_TransformedRectangle : public TouchZoneBase {
    PA_TYPE(TouchZone_TransformedRectangle, TouchZoneBase)
  public:
    // Holds no placement of its own: the test passes in this component's transform, so moving the
    // object moves the zone.
    UniGeometry::Rectangle rectangle;
    engine::Color gizmoColor = engine::Color(1, 0, 0, 1);

  protected:
    bool _ContainsScreenPoint(engine::Vector2 p, const engine::Camera& camera) const override {
        return rectangle.Contains(*transform(), camera, p);
    }
};

}  // namespace UniButton
