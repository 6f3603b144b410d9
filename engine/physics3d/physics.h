#pragma once
// The 3D physics settings and queries of the current world. Queries see the
// transforms as they are now and hit triggers. Without an installed 3D
// physics system they log an error and find nothing.
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics3d/raycast_hit.h"

namespace engine {

class Collider;

class Physics {
  public:
    static constexpr int AllLayers = -1;

    static Vector3 gravity();
    static void set_gravity(Vector3 value);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // With automatic simulation off, the fixed steps leave 3D physics alone
    // and Simulate steps it (sync, step, write-back, callbacks).
    static bool autoSimulation();
    static void set_autoSimulation(bool value);
    static void Simulate(float step);

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = AllLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = AllLayers);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = AllLayers);
    static bool Linecast(Vector3 start, Vector3 end, int layerMask = AllLayers);
    static bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                        Quaternion orientation = Quaternion::identity,
                        float maxDistance = Mathf::Infinity, int layerMask = AllLayers);
    static bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction,
                        Quaternion orientation = Quaternion::identity,
                        float maxDistance = Mathf::Infinity, int layerMask = AllLayers);

    // Whether the two colliders, placed at the given poses, overlap; if so the
    // translation of `direction` x `distance` separates A from B.
    static bool ComputePenetration(const Collider* colliderA, Vector3 positionA,
                                   Quaternion rotationA, const Collider* colliderB,
                                   Vector3 positionB, Quaternion rotationB, Vector3& direction,
                                   float& distance);
};

}  // namespace engine
