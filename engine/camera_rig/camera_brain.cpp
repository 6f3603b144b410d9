/*
 * Picks one live virtual camera in the current world and copies its pose and lens to this object's
 * transform and camera.
 */
#include "engine/camera_rig/camera_brain.h"

#include "engine/camera_rig/kept_components.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {

PA_DEFINE_TYPE(CameraBrain, "CameraBrain", "engine.CameraBrain") {}

VirtualCamera* CameraBrain::HighestPriority() {
    VirtualCamera* best = nullptr;
    static KeptComponents cameras(VirtualCamera::StaticType());
    for (Component* c : cameras.In(World::Current())) {
        auto* v = static_cast<VirtualCamera*>(c);
        // Of priorities 10, 20 and 20 the second is kept, since an equal one does not replace it.
        if (v->isLive() && (!best || v->priority > best->priority)) best = v;
    }
    return best;
}

void CameraBrain::ManualUpdate() {
    VirtualCamera* live = HighestPriority();
    // Stored before the null check, so it is cleared when no camera is live; the pose and lens
    // then stay as they were.
    active_ = live;
    if (!live) return;
    CameraState s = live->State();
    transform()->SetPositionAndRotation(s.position, s.rotation);
    if (auto* camera = GetComponent<Camera>()) {
        camera->fieldOfView = s.lens.fieldOfView;
        camera->orthographicSize = s.lens.orthographicSize;
    }
}

}  // namespace engine
