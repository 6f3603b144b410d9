/*
 * Drives a character's animator parameters and sprite rotation from its body's velocity. Land,
 * LandWall and Jump switch the state and choose the angle to stand at; Update then runs each
 * frame, probes for ground ahead, feeds the animator and turns towards that angle. Landing snaps
 * the rotation, while jumping only sets a target that later frames approach.
 */
#include "games/blocklight/animation_controller.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace blocklight {

PA_DEFINE_TYPE(AnimationController, "AnimationController", "blocklight.AnimationController") {
    b.Field("comeonOrmund", &AnimationController::comeonOrmund);
    b.Field("rayDist", &AnimationController::rayDist);
    b.Field("anim", &AnimationController::anim);
    b.Field("rb2d", &AnimationController::rb2d);
    b.Field("rotateSpeed", &AnimationController::rotateSpeed);
}

namespace {
constexpr float kRadToDeg = 57.29578f;
}

float AnimationController::DirectionAngle(engine::Vector2 v) {
    // The negated test also catches a NaN speed.
    if (!(v.magnitude() > 0)) return 0;  // at rest: no direction (not the -0 of "rising")
    engine::Vector2 d = v.normalized();
    // Degrees measured from straight down: falling gives 0, moving right 90, moving left -90,
    // rising 180.
    return std::atan2(d.x, -d.y) * kRadToDeg;
}

// The angle that points the sprite's up along the normal: a floor normal (0, 1) gives 90 - 90 = 0,
// a wall normal (1, 0) gives -90.
float AnimationController::StandAngle(engine::Vector2 n) { return std::atan2(n.y, n.x) * kRadToDeg - 90; }

float AnimationController::TurnTowards(float current, float wanted, float maxStep) {
    // Takes the shorter way round: from 170 to -170 the difference is -340, which becomes 20, so a
    // step of 5 gives 175. The result isn't wrapped, so arrival here reads 190.
    float delta = std::fmod(wanted - current, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    if (std::fabs(delta) <= maxStep) return current + delta;
    return current + (delta > 0 ? maxStep : -maxStep);
}

void AnimationController::Awake() {
    if (!anim) anim = gameObject()->GetComponent<engine::Animator>();
}

void AnimationController::Start() { transform()->set_localScale({1, 1, 1}); }

void AnimationController::PlayerDirection(float angle) {
    if (anim) anim->SetFloat("PlayerDir", angle);
}

void AnimationController::PrepareLanding(float distance) {
    if (anim) anim->SetFloat("Brace", distance);
}

void AnimationController::Update() {
    if (!rb2d) return;
    float dt = engine::World::Current().time().deltaTime;
    engine::Vector2 v = rb2d->velocity();
    PlayerDirection(DirectionAngle(v));
    // Ground probe ahead along the flight, as long as the speed carries.
    float speed = v.magnitude();
    // Sent when the body is nearly still or the ray hits nothing.
    float brace = 5;
    // Guards the division by speed below.
    if (speed > 0.0001f) {
        engine::Vector3 p = transform()->position();
        // The ray grows with speed: at speed 8 and a rayDist of 0.5 it reaches 4 units.
        engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, v / speed, speed * rayDist, comeonOrmund);
        if (hit) {
            dist = (hit.point - engine::Vector2(p.x, p.y)).magnitude();
            brace = dist;
        }
    }
    PrepareLanding(brace);
    if (landed_) {
        // Starts from the last airborne velocity, as the other branch overwrites both values every
        // frame. Landing at -10 gives -3 after 0.1 seconds.
        landForce += 70 * dt;
        landForceSide -= 30 * dt;
    } else {
        // The art faces left: mirror it while moving right.
        transform()->set_localScale(v.x >= 0 ? engine::Vector3(-1, 1, 1) : engine::Vector3(1, 1, 1));
        landForce = v.y;
        landForceSide = std::fabs(v.x);
    }
    if (anim) {
        anim->SetFloat("Blend", v.y - 2);
        anim->SetFloat("LandForce", landForce);
        anim->SetFloat("LandForceSide", landForceSide);
        engine::Vector3 up = transform()->up();
        // The sign is dropped, so leaning 90 degrees to either side reads 90.
        anim->SetFloat("Rotation", std::fabs(std::atan2(up.y, up.x) * kRadToDeg - 90));
    }
    currentRotation = TurnTowards(currentRotation, wantedRotation, rotateSpeed * dt);
    transform()->set_localEulerAngles({0, 0, currentRotation});
}

void AnimationController::Land(engine::Vector2 normal) {
    landed_ = true;
    if (anim) anim->SetBool("Land", true);
    engine::Transform* frame = rb2d ? rb2d->transform() : transform()->parent();
    // The angle is applied as a local rotation, so the normal must be in the body's frame: with
    // the body turned 90 degrees, a world normal of (0, 1) becomes (1, 0) and gives -90.
    engine::Vector3 local = frame ? frame->InverseTransformDirection({normal.x, normal.y, 0}) : engine::Vector3(normal.x, normal.y, 0);
    currentRotation = wantedRotation = StandAngle({local.x, local.y});
    transform()->set_localEulerAngles({0, 0, currentRotation});
}

void AnimationController::LandWall() {
    if (anim) anim->SetBool("Standing on wall", true);
    SetColor(engine::Color::white);
}

void AnimationController::Jump(bool) {
    landed_ = false;
    if (anim) {
        anim->SetBool("Land", false);
        anim->SetBool("Standing on wall", false);
    }
    engine::Transform* frame = rb2d ? rb2d->transform() : transform()->parent();
    engine::Vector3 up = frame ? frame->InverseTransformDirection({0, 1, 0}) : engine::Vector3(0, 1, 0);
    // Aims at world up within the body's frame. currentRotation is left alone so that Update eases
    // the turn.
    wantedRotation = StandAngle({up.x, up.y});
}

void AnimationController::DoubleJump() {
    Jump(true);
    if (anim) anim->SetTrigger("DoubleJump");
}

void AnimationController::SetColor(engine::Color c) {
    color_ = c;
    // The eyes keep their own colour.
    for (auto* sr : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (sr->gameObject()->name().rfind("Eye", 0) != 0) sr->color = c;
}

}  // namespace blocklight
