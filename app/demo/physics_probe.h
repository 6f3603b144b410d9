#pragma once
// The physics demo's two reactions: a body that logs what it lands on, and a
// collider that counts the taps released over it.
#include "engine/core/object.h"
#include "engine/physics2d/collision_handlers2d.h"

namespace demo {

class LandingLogger : public engine::Component, public engine::ICollisionHandler2D {
    PA_TYPE(LandingLogger, engine::Component)
  public:
    int landings = 0;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class TapTarget : public engine::Component {
    PA_TYPE(TapTarget, engine::Component)
  public:
    int taps = 0;
    void OnMouseUpAsButton();
};

}  // namespace demo
