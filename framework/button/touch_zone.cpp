/*
 * Chooses a zone's camera, the assigned one or else the main camera, and passes it with the point
 * to the derived zone's own test.
 */
#include "framework/button/touch_zone.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"

namespace UniButton {

PA_DEFINE_TYPE(TouchZoneBase, "UniButton.TouchZoneBase", "UniButton.TouchZoneBase") {
    b.Field("cameraComponent", &TouchZoneBase::cameraComponent);
}

engine::Camera* TouchZoneBase::GetCamera() const {
    if (engine::Camera* c = cameraComponent.Get()) return c;
    return engine::Camera::main();
}

bool TouchZoneBase::ContainsScreenPoint(engine::Vector2 point) const {
    engine::Camera* camera = GetCamera();
    // The null check comes first, so derived zones can rely on the camera reference.
    return camera && _ContainsScreenPoint(point, *camera);
}

}  // namespace UniButton
