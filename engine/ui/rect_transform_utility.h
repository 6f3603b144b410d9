#pragma once
// Screen-point tests against UI rectangles. A null camera means a
// screen-overlay canvas, whose world space is screen pixels.
#include "engine/math/geometry.h"
#include "engine/math/vector.h"

namespace engine {

class Camera;
class RectTransform;

namespace RectTransformUtility {

// The point on the rectangle's plane under the screen point, in its local units.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Camera* camera);
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
// The rectangle's screen bounds, and the screen point of its centre (what a tap aims at).
Rect ScreenRect(const RectTransform& rect, const Camera* camera);
Vector2 ScreenCenter(const RectTransform& rect);

}  // namespace RectTransformUtility
}  // namespace engine
