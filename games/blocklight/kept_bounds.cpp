#include "games/blocklight/kept_bounds.h"

#include <atomic>
#include <cstring>

#include "engine/core/change_epochs.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"

namespace blocklight {

namespace {
std::atomic<uint64_t> g_shapes{1};
}

void KeptBounds::ShapesChanged() { g_shapes.fetch_add(1, std::memory_order_relaxed); }

engine::Bounds KeptBounds::Of(const engine::Collider2D& collider) {
    const engine::Matrix4x4 pose = collider.transform()->localToWorldMatrix();
    const uint64_t hierarchy = engine::epochs::Hierarchy(), layout = engine::epochs::Layout();
    const uint64_t shapes = g_shapes.load(std::memory_order_relaxed);
    if (collider_ == &collider && hierarchy_ == hierarchy && layout_ == layout && shapes_ == shapes &&
        std::memcmp(&pose_, &pose, sizeof pose) == 0)
        return value_;
    value_ = collider.bounds();
    collider_ = &collider;
    pose_ = pose;
    hierarchy_ = hierarchy;
    layout_ = layout;
    shapes_ = shapes;
    return value_;
}

}  // namespace blocklight
