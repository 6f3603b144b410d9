#include "games/blocklight/kept_bounds.h"

#include <atomic>
#include <cstring>

#include "engine/core/change_epochs.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"

namespace blocklight {

namespace {
std::atomic<uint64_t> g_shapes{1};

uint64_t ChainVersion(const engine::Transform* t) {
    uint64_t sum = 0;
    for (; t; t = t->parent()) sum += t->localVersion();
    return sum;
}
}  // namespace

void KeptBounds::ShapesChanged() { g_shapes.fetch_add(1, std::memory_order_relaxed); }

engine::Bounds KeptBounds::Of(const engine::Collider2D& collider) {
    const engine::Transform* t = collider.transform();
    const uint64_t chain = ChainVersion(t);
    const uint64_t hierarchy = engine::epochs::Hierarchy(), layout = engine::epochs::Layout();
    const uint64_t shapes = g_shapes.load(std::memory_order_relaxed);
    const bool same = collider_ == &collider && hierarchy_ == hierarchy && layout_ == layout && shapes_ == shapes;
    // Over an unchanged parent chain (the hierarchy stands), versions only grow.
    if (same && chain_ == chain) return value_;
    const engine::Matrix4x4 pose = t->localToWorldMatrix();
    chain_ = chain;
    if (same && std::memcmp(&pose_, &pose, sizeof pose) == 0) return value_;
    value_ = collider.bounds();
    collider_ = &collider;
    pose_ = pose;
    hierarchy_ = hierarchy;
    layout_ = layout;
    shapes_ = shapes;
    return value_;
}

}  // namespace blocklight
