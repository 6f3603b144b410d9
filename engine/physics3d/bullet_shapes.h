#pragma once
// Engine use only: Bullet shapes from plain collider geometry.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics3d/collider_shape.h"

namespace engine {

// Bullet rounds box corners by the margin: simulation keeps its default for
// robust contacts, casts use a fine one for exact distances.
inline constexpr float kSimulationBoxMargin = 0.04f;
inline constexpr float kQueryBoxMargin = 0.001f;

// The shape without its centre offset; null (with a warning) for a mesh with
// no usable triangle. Mesh data is kept alive in `meshes`.
std::unique_ptr<btCollisionShape> BuildBulletShape(
    const ColliderShape& shape, std::vector<std::unique_ptr<btTriangleMesh>>& meshes,
    const std::string& where, float boxMargin = kSimulationBoxMargin);

}  // namespace engine
