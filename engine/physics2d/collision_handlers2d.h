#pragma once
// How components receive 2D contact and trigger callbacks: any component may
// also derive from these interfaces. After each physics step the engine calls
// them on every woken component of an active object, enabled or not, on the
// collider's object and on its body's object.
#include "engine/physics2d/collision2d.h"

namespace engine {

class ICollisionHandler2D {
  public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
};

// `other` is the other side's collider; on Exit it is none when destroyed.
class ITriggerHandler2D {
  public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace engine
