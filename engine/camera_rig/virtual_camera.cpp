/*
 * Works out the pose and lens a camera asks for from its transform, targets and settings; State
 * moves nothing and leaves applying the result to its caller.
 */
#include "engine/camera_rig/virtual_camera.h"

#include "engine/core/type_builder.h"

namespace engine {

PA_DEFINE_TYPE(VirtualCamera, "VirtualCamera", "engine.VirtualCamera") {
    b.Field("priority", &VirtualCamera::priority);
    b.Field("follow", &VirtualCamera::follow);
    b.Field("lookAt", &VirtualCamera::lookAt);
    b.Field("body", &VirtualCamera::body);
    b.Field("lens", &VirtualCamera::lens);
    b.Method("SetGroupFramingSize", &VirtualCamera::SetGroupFramingSize);
}

void VirtualCamera::SetGroupFramingSize(float size) {
    body.groupFramingSize = size;
    groupFramingCalls_.push_back(size);
}

CameraState VirtualCamera::State() const {
    CameraState s;
    Transform* self = transform();
    s.rotation = self->rotation();
    s.position = self->position();
    s.lens = lens;
    // Placement uses the camera's own rotation, before any aiming: at distance 10 it stands 10
    // units behind the target. The aim below then turns it from that new place.
    if (Transform* target = follow.Get())
        s.position = target->position() - (s.rotation * Vector3::forward) * body.cameraDistance;
    if (Transform* aim = lookAt.Get()) {
        Vector3 toAim = aim->position() - s.position;
        // Within about 0.00001 units there is no usable direction, so the rotation stays.
        if (toAim.sqrMagnitude() > 1e-10f)
            s.rotation = Quaternion::LookRotation(toAim, Vector3::up);
    }
    return s;
}

}  // namespace engine
