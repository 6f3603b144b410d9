/*
 * Ties one Physics3DWorld to the engine's frame and to the components that register with it. A
 * fixed step runs Sync, Step and WriteBack, and a separate phase delivers the contact callbacks;
 * Simulate does both in one call. A table from world to system lets Of find the system. Settings
 * and queries pass through to the simulation, some after a check of their arguments.
 */
#include "engine/physics3d/physics3d_system.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/character_joint.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d_world.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

namespace {

std::map<const World*, Physics3DSystem*>& Installed() {
    static std::map<const World*, Physics3DSystem*> installed;
    return installed;
}

}  // namespace

Physics3DSystem::Physics3DSystem(World& world)
    : owner_(world), world_(std::make_unique<Physics3DWorld>(world)) {
    Installed()[&world] = this;
}

Physics3DSystem::~Physics3DSystem() {
    auto it = Installed().find(&owner_);
    // The entry may belong to a newer system of the same world, which must stay findable.
    if (it != Installed().end() && it->second == this) Installed().erase(it);
    // Freed after the entry is gone, so Of can't hand out this system while its simulation is torn
    // down.
    world_.reset();
}

Physics3DSystem* Physics3DSystem::Of(const World* world) {
    auto it = Installed().find(world);
    return it == Installed().end() ? nullptr : it->second;
}

void Physics3DSystem::OnPhysicsStep(float dt) {
    if (world_->autoSimulation) RunStep(dt);
}

void Physics3DSystem::OnContactCallbacks() { world_->contacts.Deliver(); }

void Physics3DSystem::RunStep(float dt) {
    // Sync brings component and transform changes into Bullet before the step, and WriteBack
    // copies the results out after it; a write-back before the step would store old poses.
    world_->Sync();
    world_->Step(dt);
    world_->WriteBack();
}

Vector3 Physics3DSystem::gravity() const { return world_->gravity; }

void Physics3DSystem::set_gravity(Vector3 value) {
    // Kept here as well as in Bullet, since RebuildBody reads it for bodies built later.
    world_->gravity = value;
    world_->dynamics->setGravity(ToBt(value));
    // Bullet only updates awake bodies; sleeping ones must not keep the old value.
    for (auto& record : world_->bodies)
        if (record->body->body_ && record->body->useGravity())
            record->body->body_->setGravity(ToBt(value));
}

void Physics3DSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerMatrix3D::Valid(a) || !LayerMatrix3D::Valid(b)) {
        Log::Error(Concat("IgnoreLayerCollision: layers must be 0-31 (got ", a, ", ", b, ")"));
        return;
    }
    // Setting a pair to what it already is must not drop the contacts of the whole world.
    if (world_->matrix.Ignored(a, b) == ignore) return;
    world_->matrix.Set(a, b, ignore);
    // Existing contacts are filtered afresh at the next step.
    world_->CleanAllPairs();
}

bool Physics3DSystem::GetIgnoreLayerCollision(int a, int b) const {
    return world_->matrix.Ignored(a, b);
}

bool Physics3DSystem::autoSimulation() const { return world_->autoSimulation; }
void Physics3DSystem::set_autoSimulation(bool value) { world_->autoSimulation = value; }

void Physics3DSystem::Simulate(float dt) {
    // Negated so that not-a-number is refused too.
    if (!(dt > 0)) {
        Log::Warning("Physics.Simulate needs a step above 0");
        return;
    }
    RunStep(dt);
    // Delivered at once, so the callbacks don't wait for the frame's own contact phase.
    world_->contacts.Deliver();
}

bool Physics3DSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                              RaycastHit* hit) {
    // Normalized, so the distance is in world units: direction (0, 0, 2) with a maximum of 10 ends
    // 10 units away, not 20.
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero || !(maxDistance > 0)) return false;
    float length = std::isfinite(maxDistance) ? std::min(maxDistance, 1e5f) : 1e5f;
    return world_->Raycast(origin, origin + dir * length, layerMask, hit);
}

bool Physics3DSystem::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction,
                              Quaternion orientation, float maxDistance, int layerMask,
                              RaycastHit* hit) {
    return world_->BoxCast(center, halfExtents, direction, orientation, maxDistance, layerMask,
                           hit);
}

bool Physics3DSystem::ComputePenetration(const Collider& a, Vector3 positionA, Quaternion rotationA,
                                         const Collider& b, Vector3 positionB, Quaternion rotationB,
                                         Vector3& direction, float& distance) {
    return world_->ComputePenetration(a, positionA, rotationA, b, positionB, rotationB, direction,
                                      distance);
}

void Physics3DSystem::Add(Rigidbody& body) {
    body.system_ = this;
    world_->AddBody(body);
}
void Physics3DSystem::Remove(Rigidbody& body) {
    // The world goes first: tearing down the Bullet objects stores a dynamic body's velocities
    // back in the component, and system_ is cleared only when that is done.
    world_->RemoveBody(body);
    body.system_ = nullptr;
}
void Physics3DSystem::Add(Collider& collider) {
    collider.system_ = this;
    world_->AddCollider(collider);
}
void Physics3DSystem::Remove(Collider& collider) {
    world_->RemoveCollider(collider);
    collider.system_ = nullptr;
}
void Physics3DSystem::Add(CharacterJoint& joint) {
    joint.system_ = this;
    world_->AddJoint(joint);
}
void Physics3DSystem::Remove(CharacterJoint& joint) {
    world_->RemoveJoint(joint);
    joint.system_ = nullptr;
}

}  // namespace engine
