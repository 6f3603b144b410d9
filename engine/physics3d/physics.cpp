/*
 * Forwards each static call to the Physics3DSystem of the current world, which is looked up anew
 * every time, so the same call can reach another system once the current world changes. A call
 * without a system logs an error and gives a neutral answer, such as a default setting or no hit.
 * The query overloads without a RaycastHit pass null in its place, so just the yes or no comes
 * back.
 */
#include "engine/physics3d/physics.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d_system.h"

namespace engine {

namespace {

// `what` only names the call in the error text. Having no current world counts as having no
// system, since none is registered under a null world.
Physics3DSystem* System(const char* what) {
    Physics3DSystem* s = Physics3DSystem::Of(World::CurrentOrNull());
    if (!s) Log::Error(Concat("Physics.", what, ": 3D physics is not installed in this world"));
    return s;
}

}  // namespace

Vector3 Physics::gravity() {
    Physics3DSystem* s = System("gravity");
    return s ? s->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::set_gravity(Vector3 value) {
    if (Physics3DSystem* s = System("gravity")) s->set_gravity(value);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (Physics3DSystem* s = System("IgnoreLayerCollision"))
        s->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    Physics3DSystem* s = System("GetIgnoreLayerCollision");
    return s && s->GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::autoSimulation() {
    Physics3DSystem* s = System("autoSimulation");
    // Without a system this answers true, unlike the other yes-or-no calls here, which answer
    // false.
    return !s || s->autoSimulation();
}

void Physics::set_autoSimulation(bool value) {
    if (Physics3DSystem* s = System("autoSimulation")) s->set_autoSimulation(value);
}

void Physics::Simulate(float step) {
    if (Physics3DSystem* s = System("Simulate")) s->Simulate(step);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    Physics3DSystem* s = System("Raycast");
    return s && s->Raycast(origin, direction, maxDistance, layerMask, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    Physics3DSystem* s = System("Raycast");
    return s && s->Raycast(origin, direction, maxDistance, layerMask, nullptr);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask) {
    Physics3DSystem* s = System("Linecast");
    // The difference gives both direction and length: from (0, 0, 0) to (3, 0, 4) the ray runs 5
    // units. Equal ends give a zero direction, which Raycast turns down as no hit.
    Vector3 d = end - start;
    return s && s->Raycast(start, d, d.magnitude(), layerMask, &hit);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask) {
    Physics3DSystem* s = System("Linecast");
    Vector3 d = end - start;
    return s && s->Raycast(start, d, d.magnitude(), layerMask, nullptr);
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                      Quaternion orientation, float maxDistance, int layerMask) {
    Physics3DSystem* s = System("BoxCast");
    return s &&
           s->BoxCast(center, halfExtents, direction, orientation, maxDistance, layerMask, &hit);
}

bool Physics::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction,
                      Quaternion orientation, float maxDistance, int layerMask) {
    Physics3DSystem* s = System("BoxCast");
    return s &&
           s->BoxCast(center, halfExtents, direction, orientation, maxDistance, layerMask, nullptr);
}

bool Physics::ComputePenetration(const Collider* colliderA, Vector3 positionA, Quaternion rotationA,
                                 const Collider* colliderB, Vector3 positionB, Quaternion rotationB,
                                 Vector3& direction, float& distance) {
    // Cleared first, so a caller reads zeros rather than old values after an early return.
    direction = Vector3::zero;
    distance = 0;
    // Both colliders are read for their shape and scale further on, so null or destroyed ones must
    // stop here.
    if (!colliderA || !colliderB || colliderA->destroyed() || colliderB->destroyed()) {
        Log::Error("Physics.ComputePenetration needs two live colliders");
        return false;
    }
    Physics3DSystem* s = System("ComputePenetration");
    return s && s->ComputePenetration(*colliderA, positionA, rotationA, *colliderB, positionB,
                                      rotationB, direction, distance);
}

}  // namespace engine
