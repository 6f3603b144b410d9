#pragma once
// Sits on the real camera; once a frame, after LateUpdate, it moves the camera
// to the live virtual camera of highest priority (ties: the first found in
// scene order) and copies its lens.
#include "engine/camera_rig/live_count.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/object.h"

namespace engine {

class CameraBrain : public Component {
    PA_TYPE(CameraBrain, Component)
  public:
    // The virtual camera applied last, or none.
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    // Picks and applies now (the rig system calls it once a frame).
    void ManualUpdate();

    static VirtualCamera* HighestPriority();

  private:
    Handle<VirtualCamera> active_;
    [[no_unique_address]] LiveCount<CameraBrain> live_;
};

}  // namespace engine
