#pragma once
// `InputController`: turns the primary pointer into "OnClick" and "OnUp"
// messages to the touched cell (objects named "Grid Point" or tagged "Player").
// A press over a UI element (an open popup) reaches no cell.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"

namespace lines {

class InputController : public engine::Component {
    PA_TYPE(InputController, engine::Component)
  public:
    engine::Handle<engine::Camera> cam;
    void Update() override;

  private:
    engine::Collider2D* Under(engine::Vector2 screen) const;
    engine::Handle<engine::Collider2D> _lastCollider;
};

}  // namespace lines
