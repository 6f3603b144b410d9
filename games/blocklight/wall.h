#pragma once
// A wall: a box the player can land on (it refills the jumps and lights
// nothing); one marked disableOnJump vanishes once jumped from.
#include "engine/core/object.h"
#include "engine/math/geometry.h"
#include "games/blocklight/kept_bounds.h"
#include "games/blocklight/level_record.h"

namespace blocklight {

class Wall : public engine::Component {
    PA_TYPE(Wall, engine::Component)
public:
    engine::Vector2 size{1, 1};
    bool disableOnJump = false;

    void Load(const WallData& record);
    void Setup();
    WallData GetWallData() const;
    engine::Rect worldRect() const;
    engine::Bounds colliderBounds(const engine::Collider2D& collider) const { return bounds_.Of(collider); }

private:
    mutable KeptBounds bounds_;
};

}  // namespace blocklight
