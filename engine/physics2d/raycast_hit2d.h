#pragma once
#include "engine/math/vector.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// A query hit; reads as false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // of the distance asked for

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
