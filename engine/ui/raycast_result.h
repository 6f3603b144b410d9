#pragma once
// One graphic under a screen point, with what ordered it.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;
    int sortingOrder = 0;
    int depth = 0;  // draw order inside its canvas
    Vector2 screenPosition;
    bool isValid() const { return gameObject.IsAlive(); }
};

}  // namespace engine
