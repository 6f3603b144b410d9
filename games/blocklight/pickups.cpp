/*
 * Moves a collected pickup into the player's body and reports a pickup's area. MoveToTransform
 * starts the flight once, and Update then carries the object toward the moving target, shrinks it
 * and destroys it on arrival. The pickup's effect is applied by the caller, not here.
 */
#include "games/blocklight/pickups.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace blocklight {

PA_DEFINE_TYPE(CollectibleController, "CollectibleController", "blocklight.CollectibleController") {
    b.Field("effect", &CollectibleController::effect);
}
PA_DEFINE_TYPE(PlayerLitArea, "PlayerLitArea", "blocklight.PlayerLitArea") {}
PA_DEFINE_TYPE(BlackHoleController, "BlackHoleController", "blocklight.BlackHoleController") {}

// Repeated calls do nothing, so a flight cannot restart. The colliders, those of inactive children
// included, go off at once so that the flying pickup touches nothing more.
void CollectibleController::MoveToTransform(engine::Rigidbody2D* body) {
    if (collected) return;
    collected = true;
    target = body;
    engine::Vector3 p = transform()->position();
    startPos = {p.x, p.y};
    t = 0;
    for (engine::Collider2D* c : gameObject()->GetComponentsInChildren<engine::Collider2D>(true)) c->set_enabled(false);
}

void CollectibleController::Update() {
    if (!collected) return;
    // Four per unscaled second makes the flight last a quarter of a second, even while the game's
    // time is slowed or stopped.
    t += engine::World::Current().time().unscaledDeltaTime * 4;
    // A target destroyed in mid-flight ends the pickup early.
    if (!target || t >= 1) {
        engine::World::Current().Destroy(gameObject());
        return;
    }
    engine::Vector3 to = target->transform()->position();
    engine::Vector2 p = engine::Vector2::Lerp(startPos, {to.x, to.y}, t);
    transform()->set_position({p.x, p.y, transform()->position().z});
    // Shrinks from 1 toward 0.3; halfway, at t = 0.5, the scale is 0.65.
    float s = 1 - t * 0.7f;
    transform()->set_localScale({s, s, 1});
}

// Without a collider the area is a unit square around the position: (3, 2) gives a rectangle from
// (2.5, 1.5) with size 1 by 1.
engine::Rect CollectibleController::worldRect() const {
    auto* c = GetComponent<engine::Collider2D>();
    engine::Bounds b = c ? bounds_.Of(*c) : engine::Bounds(transform()->position(), {1, 1, 0});
    return engine::Rect(b.min().x, b.min().y, b.size().x, b.size().y);
}

}  // namespace blocklight
