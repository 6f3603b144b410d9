#pragma once
// How components receive 3D contact and trigger callbacks: any component may
// also derive from these interfaces. After each physics step the engine calls
// them on every woken component of an active object, enabled or not, on the
// collider's object and on its body's object (each component once).
#include "engine/physics3d/collision.h"

namespace engine {

class ICollisionHandler {
  public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
};

// `other` is the other side's collider; on Exit it is none when destroyed.
class ITriggerHandler {
  public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

}  // namespace engine
