#pragma once
// What a 2D contact callback receives. "This" side is the receiver:
// `otherCollider` is the receiver's own collider, `collider`, `rigidbody` and
// `gameObject` belong to the other side. Normals point from the other
// collider towards the receiving one; relative velocities are the other
// side's velocity minus the receiver's, sampled before the step solved the
// contact. On Exit there are no contact points, and the other side reads as
// none when it was destroyed.
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    Vector2 relativeVelocity;
    float separation = 0;
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's collider
    Rigidbody2D* rigidbody = nullptr;     // the other body, or none
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the other object
    Transform* transform = nullptr;
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const {
        return contacts.at(static_cast<size_t>(index));
    }
};

}  // namespace engine
