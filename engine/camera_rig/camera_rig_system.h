#pragma once
// Runs the rig once a frame after LateUpdate: target groups first, so that
// cameras following a group see its new centre, then every brain.
#include "engine/camera_rig/kept_components.h"
#include "engine/core/frame_phase.h"

namespace engine {

class World;

class CameraRigSystem : public FrameSystem {
  public:
    explicit CameraRigSystem(World& world);
    void OnAfterLateUpdate() override;

  private:
    World& world_;
    KeptComponents groups_, brains_;
};

}  // namespace engine
