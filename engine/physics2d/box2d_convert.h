#pragma once
// Conversions between engine maths and Box2D, for this module's sources only.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The angle about z, in radians, that a rotation gives the x axis.
inline float AngleAboutZ(const Quaternion& q) {
    Vector3 r = q * Vector3(1.0f, 0.0f, 0.0f);
    return std::atan2(r.y, r.x);
}

}  // namespace engine
