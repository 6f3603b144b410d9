#pragma once
// Engine use: tells whether a transform's world pose may have moved since it
// was last read, without computing it: no transform on its parent chain
// changed its local values after the pose count the stamp holds
// (Transform::PoseUnchangedSince), and the chain is the same one (the
// hierarchy count stands).
#include <cstdint>

#include "engine/core/change_epochs.h"
#include "engine/core/transform.h"

namespace engine {

struct PoseStamp {
    uint64_t hierarchy = 0;  // 0: never taken
    uint64_t pose = 0;

    // Taken when the pose is read.
    static PoseStamp Now() { return {epochs::Hierarchy(), epochs::Pose()}; }
    bool Holds(const Transform* t) const {
        return hierarchy != 0 && hierarchy == epochs::Hierarchy() && t->PoseUnchangedSince(pose);
    }
};

}  // namespace engine
