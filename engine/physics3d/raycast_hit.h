#pragma once
// The result of a 3D ray, line or box cast.
#include "engine/math/vector.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider is attached to, or none
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    Transform* transform() const;
};

}  // namespace engine
