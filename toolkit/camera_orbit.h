#pragma once
// An orbit camera around a target: drag (the primary button or one finger)
// turns it, the scroll wheel and a two-finger pinch zoom it; after each frame
// it eases toward the orbit position and looks at the target.
#include "engine/core/handle.h"
#include "engine/core/layer_mask.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/physics3d/raycast_hit.h"

namespace toolkit {

class CameraOrbit : public engine::Component {
    PA_TYPE(CameraOrbit, engine::Component)
  public:
    float rotationSmooth = 4;
    float horizontalSpeed = 1;
    float verticalSpeed = 12;
    float verticalRotationMin = 50;
    float verticalRotationMax = 100;
    float _zoom = 0;
    float minZoom = 15;
    float maxZoom = 50;
    float zoomSpeed = 12;
    float multitouchZoomSpeed = 0.1f;
    float _horizontalRotationY = 70;  // yaw, degrees
    float _verticalRotationX = 55;    // pitch, degrees
    engine::Handle<engine::Transform> target;
    engine::LayerMask CamOcclusion;
    engine::RaycastHit hit;
    engine::Vector3 camMask;    // the latest desired position
    engine::Vector3 followMask;
    bool _wasMultitouch = false;
    engine::Vector3 _mouseLastPos;
    float HorizontalAxis = 0;
    float VerticalAxis = 0;

    void Start() override;
    void LateUpdate() override;

    // 0 above 360, one turn added below 0.
    static float ClampAngle(float angle);
    // A line from `follow` to the desired position against the occluding
    // layers: on a hit, a point just off the obstacle at `follow`'s height
    // (and a stiffer follow); else `follow`. `collided` always reads false.
    engine::Vector3 OccludeRay(engine::Vector3 follow, bool& collided);

  private:
    void Move(float dt);
    void Turn(float dt);
    bool RotationDelta(float dt, engine::Vector2& delta);
    void Zoom();
};

}  // namespace toolkit
