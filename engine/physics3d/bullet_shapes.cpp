/*
 * Turns plain collider geometry into a Bullet collision shape, one case per kind. Sizes are made
 * positive and kept above a small minimum, so flat or mirrored input still gives a usable shape.
 * Boxes, spheres and capsules stand alone, but a mesh shape refers to triangle data that the
 * caller's list must keep alive.
 */
#include "engine/physics3d/bullet_shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "engine/physics3d/bullet_convert.h"

namespace engine {

namespace {

// Degenerate sizes still make a valid (tiny) shape rather than a broken one.
constexpr float kMinimumSize = 1e-4f;

}  // namespace

std::unique_ptr<btCollisionShape> BuildBulletShape(
    const ColliderShape& s, std::vector<std::unique_ptr<btTriangleMesh>>& meshes,
    const std::string& where, float boxMargin) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 h(std::max(std::fabs(s.halfExtents.x), kMinimumSize),
                      std::max(std::fabs(s.halfExtents.y), kMinimumSize),
                      std::max(std::fabs(s.halfExtents.z), kMinimumSize));
            // The margin is capped at a tenth of the thinnest half side: with a half side of 0.05,
            // a requested 0.04 becomes 0.005.
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // Bullet keeps the margin inside the box; it must not exceed thin sides.
            box->setMargin(std::min(boxMargin, 0.1f * std::min({h.x, h.y, h.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(std::fabs(s.radius), kMinimumSize));
        case ColliderShape::Kind::Capsule: {
            float r = std::max(std::fabs(s.radius), kMinimumSize);
            // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 gives 1. A
            // height below the diameter gives 0, a sphere.
            float cylinder = std::max(0.0f, std::fabs(s.height) - 2 * r);
            if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            // The y axis, also used for a direction other than 0 and 2.
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ColliderShape::Kind::Mesh: {
            auto mesh = std::make_unique<btTriangleMesh>();
            int n = static_cast<int>(s.vertices.size());
            int skipped = 0;
            // The bound leaves out an incomplete last triple: 7 indices give two triangles.
            for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
                int a = s.triangles[i], b = s.triangles[i + 1], c = s.triangles[i + 2];
                // One bad index drops the whole triangle, before it can read outside the vertices.
                if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
                    ++skipped;
                    continue;
                }
                mesh->addTriangle(ToBt(s.vertices[static_cast<size_t>(a)]),
                                  ToBt(s.vertices[static_cast<size_t>(b)]),
                                  ToBt(s.vertices[static_cast<size_t>(c)]));
            }
            if (skipped > 0 || s.triangles.size() % 3 != 0)
                Log::Warning(Concat("MeshCollider on ", where, ": skipped ", skipped,
                                    " triangle(s) with indices out of range or incomplete"));
            if (mesh->getNumTriangles() == 0) {
                Log::Warning(Concat("MeshCollider on ", where, " has no usable triangle"));
                return nullptr;
            }
            // The shape keeps only a pointer to the mesh and builds its search tree from it here.
            auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            // Moving the owner leaves the mesh at the same address, so the shape's pointer stays
            // good. The list must outlive the shape.
            meshes.push_back(std::move(mesh));
            return shape;
        }
    }
    return nullptr;
}

}  // namespace engine
