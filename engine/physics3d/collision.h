#pragma once
// What a 3D contact callback receives. The receiver is "this" side:
// `thisCollider` is the receiver's own collider; `collider`, `rigidbody`,
// `gameObject` and `transform` belong to the other side. Normals point from
// the other collider towards the receiving one. The relative velocity is the
// other side's velocity minus the receiver's, sampled before the step solved
// the contact. On Exit there are no contact points, and the other side reads
// as none when it was destroyed. The pointers are valid during the call only.
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* thisCollider = nullptr;  // the receiver's collider
    Rigidbody* rigidbody = nullptr;    // the other body, or none
    GameObject* gameObject = nullptr;  // the other object
    Transform* transform = nullptr;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const {
        return contacts.at(static_cast<size_t>(index));
    }
};

}  // namespace engine
