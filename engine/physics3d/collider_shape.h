#pragma once
// A collider's geometry as plain data, in the collider's space (its object's
// world position and rotation) with the world scale already applied. The
// simulation, bounds and closest-point queries are all built from it.
#include <vector>

#include "engine/math/geometry.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 halfExtents;            // box
    float radius = 0;               // sphere, capsule
    float height = 0;               // capsule, caps included
    int direction = 1;              // capsule axis: 0 x, 1 y, 2 z
    std::vector<Vector3> vertices;  // mesh
    std::vector<int> triangles;     // mesh, index triples
};

// The world AABB of a shape placed at (position, rotation).
Bounds ShapeBounds(const ColliderShape& shape, Vector3 position, Quaternion rotation);
// The point of the shape nearest to `local` (both in collider space); a point
// inside is returned unchanged.
Vector3 ShapeClosestPoint(const ColliderShape& shape, Vector3 local);

}  // namespace engine
