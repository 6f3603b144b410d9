/*
 * Maps screen points into UI rectangles and rectangles onto the screen. Going in, a ray through
 * the point is cut with the rectangle's plane and the hit is tested in local units, so rotation
 * and scale are accounted for. Going out, the world corners are projected and enclosed in an
 * upright box.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector2& localPoint) {
    Transform* t = rect.transform();
    if (!t) return false;
    Ray ray = camera ? camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0})
                     : Ray({screenPoint.x, screenPoint.y, 0}, Vector3::forward);
    Vector3 normal = t->rotation() * Vector3::back;
    float along = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane has no usable crossing, and the division below would blow
    // up.
    if (std::fabs(along) < 1e-7f) return false;
    float enter = Vector3::Dot(t->position() - ray.origin, normal) / along;
    // An overlay ray runs both ways through the screen; a camera sees only ahead.
    if (camera && enter < 0) return false;
    Vector3 local = t->InverseTransformPoint(ray.GetPoint(enter));
    // Refused before localPoint is touched, so the caller's value is unchanged whenever this
    // returns false.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    localPoint = {local.x, local.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect.rect().Contains(local);
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Rect ScreenRect(const RectTransform& rect, const Camera* camera) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    Vector2 mn = WorldToScreenPoint(camera, corners[0]);
    // Under rotation or perspective any corner can be the extreme one, so the box grows over all
    // four.
    Vector2 mx = mn;
    for (int i = 1; i < 4; ++i) {
        Vector2 p = WorldToScreenPoint(camera, corners[i]);
        mn = Vector2::Min(mn, p);
        mx = Vector2::Max(mx, p);
    }
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

Vector2 ScreenCenter(const RectTransform& rect) {
    auto* canvas = rect.gameObject()->GetComponentInParent<Canvas>();
    // A nested canvas is seen through its root's camera; without a canvas, world x and y serve as
    // the screen point.
    const Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
    return ScreenRect(rect, camera).center();
}

}  // namespace engine::RectTransformUtility
