#pragma once
// A component that implements this decides which points of its graphic (and
// of the graphics below it in the hierarchy) can catch a raycast.
#include "engine/math/vector.h"

namespace engine {

class Camera;

class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
