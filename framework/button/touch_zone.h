#pragma once
// A touch zone answers whether a screen point (pixels, origin bottom left)
// counts for a touch controller. Without a camera a zone contains nothing.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"

namespace UniButton {

class TouchZoneBase : public engine::Component {
    PA_TYPE(TouchZoneBase, engine::Component)
  public:
    engine::Handle<engine::Camera> cameraComponent;

    bool ContainsScreenPoint(engine::Vector2 point) const;
    engine::Camera* GetCamera() const;

  protected:
    virtual bool _ContainsScreenPoint(engine::Vector2 point, const engine::Camera& camera) const = 0;
};

}  // namespace UniButton
