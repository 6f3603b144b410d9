/*
 * Moves followers in LateUpdate, with one shared easing step for those that keep their own z.
 * CameraFollow splits its work in two: the point it heads for is worked out at Start and again on
 * PlayerTouched, and the frames between ease toward that stored point. A target left empty in
 * CameraFollow or FollowTarget is filled with the current level's player at Start.
 */
#include "games/blocklight/follow_components.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/singletons.h"

namespace blocklight {

PA_DEFINE_TYPE(CameraFollow, "CameraFollow", "blocklight.CameraFollow") {
    b.Field("target", &CameraFollow::target);
}
PA_DEFINE_TYPE(FollowTarget, "FollowTarget", "blocklight.FollowTarget") {
    b.Field("target", &FollowTarget::target);
    b.Field("elasicPower", &FollowTarget::elasicPower);
}
PA_DEFINE_TYPE(FollowObject, "FollowObject", "blocklight.FollowObject") {
    b.Field("target", &FollowObject::target);
    b.Field("offset", &FollowObject::offset);
}

engine::Transform* CurrentPlayerTransform() {
    GameLevel* level = GameLevel::Current();
    return level && level->player ? level->player->transform() : nullptr;
}

namespace {
// Moves `self` the fraction `t` of the way to `to` in x and y, keeping its z.
void EaseXY(engine::Transform* self, engine::Vector3 to, float t) {
    // Each call covers a fraction of what is left, so the motion slows as it nears. With t = 0.09,
    // going from x 0 to 10 gives 0.9, then 1.719; t = 1 jumps straight there.
    engine::Vector3 p = self->position();
    p.x += (to.x - p.x) * t;
    p.y += (to.y - p.y) * t;
    self->set_position(p);
}
}  // namespace

CameraFollow* CameraFollow::Instance() {
    CameraFollow* found = Singleton<CameraFollow>::Find();
    if (!found) engine::Log::Error("No CameraFollow in the scene");
    return found;
}

void CameraFollow::Start() {
    if (!target)
        if (engine::Transform* p = CurrentPlayerTransform()) target = p;
    // The order matters: the center is built from the block picked just before, and the jump then
    // uses that center, so the scene does not open with a slow pan.
    PickNearestUnlit();
    UpdateCenter();
    EaseXY(transform(), center_, 1);
}

void CameraFollow::LateUpdate() { EaseXY(transform(), center_, 0.01f); }

void CameraFollow::PlayerTouched(BlockController* block) {
    lastLit_ = block;
    PickNearestUnlit();
    UpdateCenter();
}

void CameraFollow::PickNearestUnlit() {
    // Cleared first, so that when every block is lit, or there is no level, the earlier pick no
    // longer pulls on the center.
    nearestUnlit_ = nullptr;
    GameLevel* level = GameLevel::Current();
    if (!level || !target) return;
    int unlit = 0;
    float best = std::numeric_limits<float>::max();
    const engine::Vector3 from = target->position();
    for (auto& b : level->blocks) {
        if (!b || b->IsLit()) continue;
        ++unlit;
        // Squared distances sort the same as real ones and spare the root. On a tie the earlier
        // block in the list stays.
        float d = (b->transform()->position() - from).sqrMagnitude();
        if (d < best) {
            best = d;
            nearestUnlit_ = b;
        }
    }
    engine::Log::Info("Unlit blocks: " + std::to_string(unlit));
}

void CameraFollow::UpdateCenter() {
    if (!target) return;
    // The result is the middle of the box around the points, not their average: x values 0, 2 and
    // 10 give 5, not 4. A missing block leaves the box as it is.
    engine::Vector3 lo = target->position(), hi = lo;
    auto include = [&lo, &hi](engine::Vector3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    };
    if (nearestUnlit_) include(nearestUnlit_->transform()->position());
    if (lastLit_) include(lastLit_->transform()->position());
    center_ = (lo + hi) * 0.5f;
}

void FollowTarget::Start() {
    if (!target)
        if (engine::Transform* p = CurrentPlayerTransform()) target = p;
    if (target) EaseXY(transform(), target->position(), 1);
}

void FollowTarget::LateUpdate() {
    if (target) EaseXY(transform(), target->position(), elasicPower);
}

void FollowObject::LateUpdate() {
    // Copies the whole position, z included, unlike the easing followers.
    if (target) transform()->set_position(target->position() + offset);
}

}  // namespace blocklight
