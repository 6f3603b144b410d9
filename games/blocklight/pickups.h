#pragma once
// Pickups (stars and the dormant power-ups), the lit areas that light blocks
// they touch, and the black hole that darkens them.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "engine/physics2d/collision_handlers2d.h"
#include "games/blocklight/kept_bounds.h"

namespace engine {
class Rigidbody2D;
}

namespace blocklight {

enum class CollectibleEffect { None = 0, InfiniteJumps = 1, HomingJumps = 2, LightWave = 3, Taser = 4, Star = 5 };

class CollectibleController : public engine::Component {
    PA_TYPE(CollectibleController, engine::Component)
public:
    CollectibleEffect effect = CollectibleEffect::Star;
    engine::Handle<engine::Rigidbody2D> target;
    engine::Vector2 startPos;
    float t = 0;
    bool collected = false;

    // Flies into the body and disappears there.
    void MoveToTransform(engine::Rigidbody2D* body);
    engine::Rect worldRect() const;
    void Update() override;

private:
    mutable KeptBounds bounds_;
};

class PlayerLitArea : public engine::Component {
    PA_TYPE(PlayerLitArea, engine::Component)
};

class BlackHoleController : public engine::Component {
    PA_TYPE(BlackHoleController, engine::Component)
};

}  // namespace blocklight
