#pragma once
// Vector and float helpers of the race: turning about an axis, projection,
// screen to canvas positions and comparisons with the smallest float.
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {
class Canvas;
}

namespace race {

inline engine::Vector3 Rotate(engine::Vector3 v, float degrees, engine::Vector3 axis) {
    return engine::Quaternion::AngleAxis(degrees, axis) * v;
}

// The projection of a onto b; onto a zero vector it is zero.
inline engine::Vector3 ProjectedVector(engine::Vector3 a, engine::Vector3 b) {
    const float sqr = engine::Vector3::Dot(b, b);
    if (!(sqr > 1e-12f)) return engine::Vector3::zero;
    return b * (engine::Vector3::Dot(b, a) / sqr);
}

inline engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Signed yaw in degrees from the forward axis to `direction`.
inline float YawOf(engine::Vector3 direction) {
    direction.y = 0;
    if (direction.sqrMagnitude() < 1e-12f) return 0;
    return engine::Vector3::SignedAngle(engine::Vector3::forward, direction, engine::Vector3::up);
}

// A screen position in pixels as a position on a screen-camera canvas,
// from its centre; (0, 0) with an error line for the other canvas modes.
engine::Vector2 ScreenToCanvasPosition(const engine::Canvas& canvas, engine::Vector2 screenPosition);

// Quaternion::Euler of angles asked every frame (a stage's camera offset):
// the answer for the angles last asked is kept, and the same angles bit for
// bit give the same rotation.
engine::Quaternion KeptEuler(engine::Vector3 degrees);

struct FloatExtensions {
    static bool EqualTo(float a, float b) { return std::fabs(a - b) < engine::Mathf::Epsilon; }
    static bool GreaterThan(float a, float b) { return a - b > engine::Mathf::Epsilon; }
    static bool LessThan(float a, float b) { return b - a > engine::Mathf::Epsilon; }
};

}  // namespace race
