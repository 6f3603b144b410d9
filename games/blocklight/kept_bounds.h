#pragma once
// A collider's world bounds (Collider2D::bounds()) kept while nothing they
// depend on can have changed: the collider's world pose, the hierarchy and
// layout counters (objects, components, activation, serialised fields) and
// the level's own writes of shape fields (ShapesChanged). Each bounds() call
// brings the whole 2D world up to date first; the level's framing and kill
// height ask for every block's bounds several times a frame.
#include <cstdint>

#include "engine/math/geometry.h"

namespace engine {
class Collider2D;
}

namespace blocklight {

class KeptBounds {
public:
    engine::Bounds Of(const engine::Collider2D& collider);
    // Called by code that writes a collider's shape fields directly.
    static void ShapesChanged();
    // The count of those writes.
    static uint64_t Shapes();

private:
    const engine::Collider2D* collider_ = nullptr;
    // The counters as they stood when the bounds were asked for; the pose
    // count is checked through Transform::PoseUnchangedSince.
    uint64_t pose_ = 0, hierarchy_ = 0, layout_ = 0, shapes_ = 0;
    engine::Bounds value_;
};

}  // namespace blocklight
