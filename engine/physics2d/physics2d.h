#pragma once
// Game-facing 2D physics over the current world: gravity, the layer matrix,
// per-pair ignores and queries. Queries hit triggers, report colliders they
// start inside, and order results by distance, ties by collider creation
// order. Masks default to every layer.
#include <limits>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "engine/physics2d/layer_mask.h"
#include "engine/physics2d/raycast_hit2d.h"

namespace engine {

class Collider2D;

class Physics2D {
  public:
    static Vector2 gravity();
    static void set_gravity(Vector2 value);

    // Symmetric; takes effect at the next step, ending existing contacts.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Lasts until undone or until either collider is destroyed.
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider2D* a, Collider2D* b);

    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = LayerMask::Everything);
    static Collider2D* OverlapCircle(Vector2 point, float radius,
                                     int layerMask = LayerMask::Everything);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::Everything);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = LayerMask::Everything);
    // A 3D ray against the colliders, each in its object's z plane; the
    // distance is along the ray.
    static RaycastHit2D GetRayIntersection(const Ray& ray,
                                           float distance = std::numeric_limits<float>::infinity(),
                                           int layerMask = LayerMask::Everything);
};

}  // namespace engine
