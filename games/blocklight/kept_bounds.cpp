#include "games/blocklight/kept_bounds.h"

#include <atomic>

#include "engine/core/change_epochs.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"

namespace blocklight {

namespace {
std::atomic<uint64_t> g_shapes{1};
}  // namespace

void KeptBounds::ShapesChanged() { g_shapes.fetch_add(1, std::memory_order_relaxed); }
uint64_t KeptBounds::Shapes() { return g_shapes.load(std::memory_order_relaxed); }

engine::Bounds KeptBounds::Of(const engine::Collider2D& collider) {
    const uint64_t hierarchy = engine::epochs::Hierarchy(), layout = engine::epochs::Layout();
    const uint64_t shapes = Shapes();
    // A re-parenting moves the hierarchy count, so over the same one the
    // chain of transforms is the one the pose was read through.
    if (collider_ == &collider && hierarchy_ == hierarchy && layout_ == layout && shapes_ == shapes &&
        collider.transform()->PoseUnchangedSince(pose_))
        return value_;
    // Taken before asking: whatever moves while the world is brought up to
    // date counts as a move after it.
    pose_ = engine::epochs::Pose();
    value_ = collider.bounds();
    collider_ = &collider;
    hierarchy_ = hierarchy;
    layout_ = layout;
    shapes_ = shapes;
    return value_;
}

}  // namespace blocklight
