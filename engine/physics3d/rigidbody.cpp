/*
 * Keeps a body's settings, velocities and requests on the component and works on the Bullet body
 * while there is one. Enabling registers with the current world's Physics3DSystem; disabling or
 * destruction removes it. Setting mass, gravity, kinematic state or constraints marks the
 * component dirty, whereas velocities go to the Bullet body at once. Forces and move targets are
 * only stored here.
 */
#include "engine/physics3d/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/physics3d_system.h"

namespace engine {

namespace {
constexpr float kMinimumMass = 1e-7f;
}

PA_DEFINE_TYPE(Rigidbody, "Rigidbody", "engine.Rigidbody") { Rigidbody::Describe(b); }

void Rigidbody::Describe(TypeBuilder<Rigidbody>& b) {
    b.Single();
    b.Field("mass", &Rigidbody::mass_);
    b.Field("drag", &Rigidbody::drag_);
    b.Field("angularDrag", &Rigidbody::angularDrag_);
    b.Field("useGravity", &Rigidbody::useGravity_);
    b.Field("isKinematic", &Rigidbody::isKinematic_);
    b.Field("constraints", &Rigidbody::constraints_);
    b.Method("WakeUp", &Rigidbody::WakeUp);
}

Rigidbody::~Rigidbody() {
    if (system_) system_->Remove(*this);
}

// Does nothing when already registered. Without a physics system only a warning is logged, and the
// getters go on answering from the stored values and the transform.
void Rigidbody::OnEnable() {
    if (system_) return;
    if (Physics3DSystem* s = Physics3DSystem::Of(World::CurrentOrNull()))
        s->Add(*this);
    else
        Log::Warning(
            Concat(gameObject()->name(), ": Rigidbody needs 3D physics, which is not installed"));
}

void Rigidbody::OnDisable() {
    if (system_) system_->Remove(*this);
}

void Rigidbody::Changed() { dirty_ = true; }

void Rigidbody::set_mass(float value) {
    // Zero or negative masses would break the solver.
    mass_ = std::max(value, kMinimumMass);
    Changed();
}

void Rigidbody::set_useGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    Changed();
}

// An unchanged value returns early, so repeated calls cause no rebuild.
void Rigidbody::set_isKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    Changed();
}

void Rigidbody::set_constraints(RigidbodyConstraints value) {
    constraints_ = value;
    Changed();
}

Vector3 Rigidbody::velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : velocity_;
}

// The stored copy is written even when a body exists, since velocity() falls back to it once there
// is none.
void Rigidbody::set_velocity(Vector3 value) {
    velocity_ = value;
    if (body_) {
        body_->setLinearVelocity(ToBt(value));
        if (!isKinematic_) body_->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::set_angularVelocity(Vector3 value) {
    angularVelocity_ = value;
    if (body_) {
        body_->setAngularVelocity(ToBt(value));
        if (!isKinematic_) body_->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    return body_ ? FromBt(body_->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return body_ ? FromBt(body_->getWorldTransform().getRotation()) : transform()->rotation();
}

// Requests add up until they are consumed, converted with the mass at the time of the call. With
// mass 2, an Acceleration of 3 adds a force of 6, and an Impulse of 3 adds a velocity change of
// 1.5.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Describe binds mass_ directly, past the clamp in set_mass, so the divisor is clamped again.
    float m = std::max(mass_, kMinimumMass);
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += force * m;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force / m;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

// A later call replaces the target rather than adding to it.
void Rigidbody::MovePosition(Vector3 position) {
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    moveRotation_ = rotation.normalized();
    hasMoveRotation_ = true;
}

void Rigidbody::WakeUp() {
    if (body_ && !isKinematic_) body_->activate(true);
}

// False when there is no simulation body.
bool Rigidbody::IsSleeping() const { return body_ && !body_->isActive(); }

}  // namespace engine
