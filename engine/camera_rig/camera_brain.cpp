#include "engine/camera_rig/camera_brain.h"

#include <cstdint>
#include <vector>

#include "engine/core/change_epochs.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {

PA_DEFINE_TYPE(CameraBrain, "CameraBrain", "engine.CameraBrain") {}

namespace {

// The world's virtual cameras, kept while the hierarchy stands (what
// World::FindObjectsOfType keeps too, without a copy a frame). A new world
// moves the hierarchy count, so one at the same address is searched anew.
const std::vector<Component*>& VirtualCameras(const World& world) {
    static const World* of = nullptr;
    static uint64_t at = 0;
    static std::vector<Component*> found;
    const uint64_t now = epochs::Hierarchy();
    if (of != &world || at != now) {
        found = world.FindObjectsOfType(VirtualCamera::StaticType());
        of = &world;
        at = now;
    }
    return found;
}

}  // namespace

VirtualCamera* CameraBrain::HighestPriority() {
    VirtualCamera* best = nullptr;
    // Reading the cameras calls no game code, so the list stands meanwhile.
    for (Component* c : VirtualCameras(World::Current())) {
        auto* v = static_cast<VirtualCamera*>(c);
        if (v->isLive() && (!best || v->priority > best->priority)) best = v;
    }
    return best;
}

void CameraBrain::ManualUpdate() {
    VirtualCamera* live = HighestPriority();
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
