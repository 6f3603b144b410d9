/*
 * Converts vectors, rotations and poses between the engine's types and Bullet's, component by
 * component, without scaling or swapping axes.
 */
#pragma once
// Engine use only: conversions between engine maths and Bullet's.
#include <LinearMath/btTransform.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// Bullet's constructor takes the rotation first, the reverse of the order here.
inline btTransform ToBt(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine
