#pragma once
// Mouse-style events on 2D colliders from the primary pointer: OnMouseDown
// on the collider first under the pointer, OnMouseDrag every later frame
// while held, OnMouseUp to the pressed collider wherever the release is, and
// OnMouseUpAsButton when the release is over it. Receivers are the enabled
// components of the collider's object that register the method by name.
// The first collider is the nearest along the ray; at equal depth the one
// whose renderer is drawn in front (sorting layer, then order), then the one
// later in the hierarchy.
#include "engine/core/handle.h"

namespace engine {

class Collider2D;
class Physics2DSystem;

class ColliderPointerEvents2D {
  public:
    void Dispatch(Physics2DSystem& system);
    Collider2D* pressed() const { return pressed_.Get(); }

  private:
    Collider2D* Pick(Physics2DSystem& system);
    Handle<Collider2D> pressed_;
};

}  // namespace engine
