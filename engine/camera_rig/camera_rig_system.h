#pragma once
// Runs the rig once a frame after LateUpdate: target groups first, so that
// cameras following a group see its new centre, then every brain.
#include <cstdint>
#include <vector>

#include "engine/core/frame_phase.h"

namespace engine {

class World;
class Component;
class TypeInfo;

class CameraRigSystem : public FrameSystem {
  public:
    explicit CameraRigSystem(World& world) : world_(world) {}
    void OnAfterLateUpdate() override;

  private:
    // The world's components of a type, kept while the hierarchy stands
    // (what World::FindObjectsOfType keeps too, without a copy a frame).
    struct Found {
        uint64_t at = 0;  // the hierarchy count it was found at; counts start at 1
        std::vector<Component*> list;
    };
    const std::vector<Component*>& Current(Found& found, const TypeInfo& type);

    World& world_;
    Found groups_, brains_;
};

}  // namespace engine
