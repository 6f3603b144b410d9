/*
 * Lets callers read and drive a 2D body whether or not it currently has a Box2D body. The methods
 * that take a vector or an angle first refuse values that are not finite, then call Apply, so that
 * body_ is read as the sync left it. With a body, reads and writes go to Box2D; without one, the
 * pose lives in the transform and the velocities in the kept fields. Angles are degrees for
 * callers and radians in Box2D, angularVelocity_ and turnTarget_.
 */
#include "engine/physics2d/rigidbody2d.h"

#include <box2d/box2d.h>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics2d/box2d_convert.h"
#include "engine/physics2d/physics2d_membership.h"
#include "engine/physics2d/physics2d_system.h"

namespace engine {
namespace {
// Returns true in every case so that it can follow && in a guard: the warning is logged only when
// the value is bad, and the caller then returns before changing anything.
bool Refuse(const Rigidbody2D& rb, const char* what) {
    Log::Warning(Concat(rb.ToString(), ": ", what, " must be a finite value; ignored"));
    return true;
}
}  // namespace

PA_DEFINE_TYPE(Rigidbody2D, "Rigidbody2D", "engine.Rigidbody2D") {
    b.Field("bodyType", &Rigidbody2D::bodyType);
    b.Field("simulated", &Rigidbody2D::simulated);
    b.Field("mass", &Rigidbody2D::mass);
    b.Field("gravityScale", &Rigidbody2D::gravityScale);
    b.Field("drag", &Rigidbody2D::drag);
    b.Field("angularDrag", &Rigidbody2D::angularDrag);
    b.Field("constraints", &Rigidbody2D::constraints);
    b.Field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode);
    b.Field("interpolation", &Rigidbody2D::interpolation);
    b.Field("useFullKinematicContacts", &Rigidbody2D::useFullKinematicContacts);
    b.Method("WakeUp", &Rigidbody2D::WakeUp);
    b.Single();
}

Rigidbody2D::Rigidbody2D() : id_(NextPhysics2DId<Rigidbody2D>()) {}

Rigidbody2D::~Rigidbody2D() {
    // system_ is null for a body that was never enabled, and then there is nothing to remove it
    // from.
    if (system_) system_->Remove(this);
}

void Rigidbody2D::OnEnable() { system_ = JoinPhysics2D(this); }

void Rigidbody2D::OnDisable() {
    LeavePhysics2D(this, system_);
    // A body that comes back (a pooled object) starts at rest.
    velocity_ = {};
    angularVelocity_ = 0;
}

void Rigidbody2D::Apply() {
    if (system_) system_->Sync();
}

bool Rigidbody2D::freezeRotation() const {
    // Tests one bit, so combinations work: FreezeAll gives 7 & 4 = 4, true; FreezePosition gives 3
    // & 4 = 0, false.
    return (static_cast<int>(constraints) &
            static_cast<int>(RigidbodyConstraints2D::FreezeRotation)) != 0;
}

void Rigidbody2D::set_freezeRotation(bool value) {
    int flags = static_cast<int>(constraints);
    int bit = static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    // The position bits survive: clearing on FreezeAll turns 7 into 3, and setting on 3 gives 7
    // again.
    constraints = static_cast<RigidbodyConstraints2D>(value ? flags | bit : flags & ~bit);
    Apply();
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::set_velocity(Vector2 value) {
    if (!IsFinite(value) && Refuse(*this, "velocity")) return;
    Apply();
    if (body_)
        body_->SetLinearVelocity(ToB2(value));
    else
        velocity_ = value;
}

float Rigidbody2D::angularVelocity() const {
    // Both sources hold radians per second, so one conversion serves them.
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * Mathf::Rad2Deg;
}

void Rigidbody2D::set_angularVelocity(float value) {
    if (!std::isfinite(value) && Refuse(*this, "angularVelocity")) return;
    Apply();
    if (body_)
        body_->SetAngularVelocity(value * Mathf::Deg2Rad);
    else
        angularVelocity_ = value * Mathf::Deg2Rad;
}

Vector2 Rigidbody2D::position() const {
    if (body_) return FromB2(body_->GetPosition());
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

void Rigidbody2D::set_position(Vector2 value) {
    if (!IsFinite(value) && Refuse(*this, "position")) return;
    Apply();
    if (body_) {
        body_->SetTransform(ToB2(value), body_->GetAngle());
        // SetTransform alone does not wake a sleeping body, which would then hang at the new place
        // without reacting.
        body_->SetAwake(true);
    } else {
        // Keeps z, so a move in the plane does not change depth.
        transform()->set_position(Vector3(value.x, value.y, transform()->position().z));
    }
}

float Rigidbody2D::rotation() const {
    return (body_ ? body_->GetAngle() : AngleAboutZ(transform()->rotation())) * Mathf::Rad2Deg;
}

void Rigidbody2D::set_rotation(float degrees) {
    if (!std::isfinite(degrees) && Refuse(*this, "rotation")) return;
    Apply();
    if (body_) {
        body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
        body_->SetAwake(true);
    } else {
        // Replaces the whole rotation: a tilt about x or y becomes 0.
        transform()->set_rotation(Quaternion::Euler(0, 0, degrees));
    }
}

void Rigidbody2D::MovePosition(Vector2 target) {
    if (!IsFinite(target) && Refuse(*this, "MovePosition's target")) return;
    Apply();
    // Without a body the request is dropped, not kept for later. A second call before the step
    // replaces the first target.
    moving_ = body_ != nullptr;
    moveTarget_ = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees) && Refuse(*this, "MoveRotation's angle")) return;
    Apply();
    turning_ = body_ != nullptr;
    turnTarget_ = degrees * Mathf::Deg2Rad;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!IsFinite(force) && Refuse(*this, "AddForce's force")) return;
    Apply();
    // A force on a body outside the simulation is lost, while a velocity set there is stored.
    if (!body_) return;
    // An impulse changes the velocity at once, by impulse / mass: 6 on a mass of 2 adds 3. A force
    // is gathered until the step and scaled by its duration. The true argument wakes the body.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::WakeUp() {
    Apply();
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

}  // namespace engine
