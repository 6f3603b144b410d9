#include "games/blocklight/level_watch.h"

#include "engine/core/change_epochs.h"
#include "engine/core/transform.h"
#include "games/blocklight/kept_bounds.h"

namespace blocklight {

void LevelWatch::Begin() {
    valid_ = false;
    pose_ = engine::epochs::Pose();
    hierarchy_ = engine::epochs::Hierarchy();
    layout_ = engine::epochs::Layout();
    shapes_ = KeptBounds::Shapes();
    standingAt_ = pose_;
    transforms_.clear();
}

bool LevelWatch::CountersStand() const {
    return hierarchy_ == engine::epochs::Hierarchy() && layout_ == engine::epochs::Layout() &&
           shapes_ == KeptBounds::Shapes();
}

bool LevelWatch::PosesStand() const {
    const uint64_t now = engine::epochs::Pose();
    if (now == standingAt_) return true;
    // The hierarchy count stood, so every watched transform is still alive
    // and on the chain it was read through.
    for (const engine::Transform* t : transforms_)
        if (!t->PoseUnchangedSince(pose_)) return false;
    standingAt_ = now;
    return true;
}

}  // namespace blocklight
