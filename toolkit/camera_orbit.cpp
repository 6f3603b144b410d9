/*
 * Each LateUpdate moves the camera, then reads drag and zoom input, so input from one frame shapes
 * the position of the next. Yaw, pitch and _zoom are the shared state: Turn and Zoom write them,
 * and Move turns them into a desired position. Move also stores that position in camMask, which
 * OccludeRay uses as the far end of its line.
 */
#include "toolkit/camera_orbit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/physics3d/physics.h"

namespace toolkit {

PA_DEFINE_TYPE(CameraOrbit, "CameraOrbit", "toolkit.CameraOrbit") {
    b.Field("rotationSmooth", &CameraOrbit::rotationSmooth);
    b.Field("horizontalSpeed", &CameraOrbit::horizontalSpeed);
    b.Field("verticalSpeed", &CameraOrbit::verticalSpeed);
    b.Field("verticalRotationMin", &CameraOrbit::verticalRotationMin);
    b.Field("verticalRotationMax", &CameraOrbit::verticalRotationMax);
    b.Field("_zoom", &CameraOrbit::_zoom);
    b.Field("minZoom", &CameraOrbit::minZoom);
    b.Field("maxZoom", &CameraOrbit::maxZoom);
    b.Field("zoomSpeed", &CameraOrbit::zoomSpeed);
    b.Field("multitouchZoomSpeed", &CameraOrbit::multitouchZoomSpeed);
    b.Field("_horizontalRotationY", &CameraOrbit::_horizontalRotationY);
    b.Field("_verticalRotationX", &CameraOrbit::_verticalRotationX);
    b.Field("target", &CameraOrbit::target);
    b.Field("CamOcclusion", &CameraOrbit::CamOcclusion);
}

using engine::Vector2;
using engine::Vector3;

void CameraOrbit::Start() {
    if (!target) return;
    Vector3 e = target->eulerAngles();
    // Move rotates the vector (1, 1, 1), which already lies 45 degrees off the z axis in the
    // ground plane, so that much is taken off the target's yaw.
    _horizontalRotationY = e.y - 45;
    _verticalRotationX = e.x;
}

void CameraOrbit::LateUpdate() {
    float dt = engine::World::Current().time().deltaTime;
    Move(dt);
    Turn(dt);
    Zoom();
}

void CameraOrbit::Move(float dt) {
    if (!target) return;
    Vector3 anchor = target->position() + Vector3(0, 2, 0);
    Vector3 direction = engine::Quaternion::Euler(_verticalRotationX, _horizontalRotationY, 0) * Vector3(1, 1, 1);
    // The 2 units added to the anchor are taken off again, so the orbit centres on the target's
    // own position. The direction has length of about 1.73, so a _zoom of 15 puts the camera about
    // 26 units away.
    Vector3 desired = anchor - Vector3(0, 2, 0) - direction * _zoom;
    camMask = desired;
    // Covers a share of the remaining distance: with smoothing 4 and a 0.02 second frame, 8
    // percent.
    transform()->set_position(Vector3::Lerp(transform()->position(), desired, dt * rotationSmooth));
    transform()->LookAt(target->position());
}

void CameraOrbit::Turn(float dt) {
    HorizontalAxis = 0;
    VerticalAxis = 0;
    Vector2 delta;
    if (RotationDelta(dt, delta)) {
        HorizontalAxis = delta.x;
        VerticalAxis = delta.y;
    }
    _horizontalRotationY += HorizontalAxis;
    if (_horizontalRotationY > 360) _horizontalRotationY = 0;
    else if (_horizontalRotationY < 0) _horizontalRotationY += 360;
    // Dragging up lowers the pitch. The minimum must not exceed the maximum, as std::clamp
    // requires.
    _verticalRotationX = std::clamp(_verticalRotationX - VerticalAxis, verticalRotationMin, verticalRotationMax);
}

// Returns true only for a frame that turns the camera. After a frame with several touches or no
// button held, the first drag frame only clears _wasMultitouch and stores the pointer, so a finger
// left over from a pinch causes no jump.
bool CameraOrbit::RotationDelta(float dt, Vector2& delta) {
    engine::InputSystem& in = engine::World::Current().input();
    Vector2 p = in.mousePosition();
    Vector3 pointer(p.x, p.y, 0);
    if (in.GetMouseButtonDown(0)) _mouseLastPos = pointer;
    bool changed = false;
    if (in.touchCount() <= 1 && in.GetMouseButton(0)) {
        if (!_wasMultitouch) {
            Vector3 d = pointer - _mouseLastPos;
            // Horizontal drag also scales with _zoom: 10 pixels at speed 1, _zoom 20 and a 0.02
            // second frame turn 14.4 degrees.
            delta = Vector2(d.x * horizontalSpeed * _zoom, d.y * verticalSpeed) * (dt * 3.6f);
            _mouseLastPos = pointer;
            changed = true;
        }
        _wasMultitouch = false;
    } else {
        _wasMultitouch = true;
    }
    if (!changed) {
        _mouseLastPos = pointer;
        delta = Vector2();
    }
    return changed;
}

void CameraOrbit::Zoom() {
    engine::InputSystem& in = engine::World::Current().input();
    float z = in.GetAxis("Mouse ScrollWheel") * zoomSpeed;
    // No float lies between zero and denorm_min, so this holds only when the scroll is exactly
    // zero; any scroll takes precedence over a pinch.
    if (std::fabs(z) < std::numeric_limits<float>::denorm_min()) {
        float pinch = 0;
        if (in.touchCount() == 2) {
            engine::Touch a = in.GetTouch(0), b = in.GetTouch(1);
            float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
            float now = (a.position - b.position).magnitude();
            // Positive when the fingers close in, which moves the camera away: a gap going from
            // 100 to 80 gives 20, or 2 units of _zoom at speed 0.1.
            pinch = before - now;
        }
        z = pinch * multitouchZoomSpeed;
    }
    // The clamp runs without input too, lifting the starting _zoom of 0 to minZoom.
    _zoom = std::clamp(_zoom + z, minZoom, maxZoom);
}

float CameraOrbit::ClampAngle(float angle) {
    if (angle > 360) return 0;
    if (angle < 0) return angle + 360;
    return angle;
}

Vector3 CameraOrbit::OccludeRay(Vector3 follow, bool& collided) {
    collided = false;
    if (engine::Physics::Linecast(follow, camMask, hit, CamOcclusion.value)) {
        rotationSmooth = 10;
        return {hit.point.x + hit.normal.x * 0.5f, follow.y, hit.point.z + hit.normal.z * 0.5f};
    }
    return follow;
}

}  // namespace toolkit
