/*
 * Answers ray, box sweep and overlap questions with Bullet. Raycast and BoxCast first run Sync and
 * refresh the bounding boxes, so they see the current transforms, then let a callback filter
 * twice: whole objects by whether any member's layer is in the mask, then the member actually hit.
 * ComputePenetration instead places two temporary objects at the given poses and tests just that
 * pair, so it needs no Sync.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/bullet_shapes.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d_world.h"

namespace engine {

namespace {

// Bullet needs finite ends; "no limit" casts this far.
constexpr float kUnlimitedDistance = 1e5f;

const Proxy3D* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<const Proxy3D*>(o->getUserPointer()) : nullptr;
}

// The range is checked before the shift, since shifting by a negative or too large count is
// undefined. Layer 5 tests the bit of value 32, so it is in masks 32 and -1.
bool InMask(int layer, int mask) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

bool AnyInMask(const Proxy3D* p, int mask) {
    if (!p) return false;
    for (int layer : p->layers)
        if (InMask(layer, mask)) return true;
    return false;
}

Collider* HitMember(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                    int mask) {
    const Proxy3D* p = ProxyOf(object);
    if (!p) return nullptr;
    // For a compound, Bullet reports the child number in m_triangleIndex. A lone member takes
    // index 0 without looking, because on a mesh the same field holds a triangle number.
    int index = p->members.size() == 1 ? 0 : (info ? info->m_triangleIndex : -1);
    if (index < 0 || index >= static_cast<int>(p->members.size())) return nullptr;
    return InMask(p->layers[static_cast<size_t>(index)], mask)
               ? p->members[static_cast<size_t>(index)]
               : nullptr;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, int m)
        : ClosestRayResultCallback(from, to), mask(m) {}
    // A coarse test: an object with members on layers 3 and 5 passes for a mask of layer 5 alone,
    // and HitMember decides later which member counts.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AnyInMask(ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)),
                         mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        Collider* c = HitMember(r.m_collisionObject, r.m_localShapeInfo, mask);
        if (!c) return m_closestHitFraction;  // another member of the same object may still be hit
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int mask;
    // Bullet reports only hits no farther than the closest accepted so far, so the last one stored
    // is the nearest.
    Collider* collider = nullptr;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, int m)
        : ClosestConvexResultCallback(from, to), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AnyInMask(ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)),
                         mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        Collider* c = HitMember(r.m_hitCollisionObject, r.m_localShapeInfo, mask);
        // The unchanged fraction leaves the sweep open to hits behind the rejected member.
        if (!c) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    int mask;
    Collider* collider = nullptr;
};

float CastLength(float maxDistance) {
    // Infinity and not-a-number both end up here; BoxCast has already turned not-a-number away.
    if (!std::isfinite(maxDistance)) return kUnlimitedDistance;
    return std::min(maxDistance, kUnlimitedDistance);
}

void FillHit(RaycastHit* hit, Collider* c, const btVector3& point, const btVector3& normal,
             float distance) {
    if (!hit) return;
    hit->collider = c;
    hit->rigidbody = c->attachedRigidbody();
    hit->point = FromBt(point);
    // A zero normal is passed on as it is, since normalizing it would divide by zero.
    hit->normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit->distance = distance;
}

}  // namespace

bool Physics3DWorld::Raycast(Vector3 from, Vector3 to, int layerMask, RaycastHit* hit) {
    Sync();
    // The ray finds its candidates through these boxes, so they have to match the poses that Sync
    // has just set.
    dynamics->updateAabbs();
    RayCallback callback(ToBt(from), ToBt(to), layerMask);
    dynamics->rayTest(ToBt(from), ToBt(to), callback);
    if (!callback.hasHit() || !callback.collider) return false;
    // The fraction is along the whole ray: 0.25 of a 20 unit ray gives a distance of 5.
    FillHit(hit, callback.collider, callback.m_hitPointWorld, callback.m_hitNormalWorld,
            callback.m_closestHitFraction * Vector3::Distance(from, to));
    return true;
}

bool Physics3DWorld::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction,
                             Quaternion orientation, float maxDistance, int layerMask,
                             RaycastHit* hit) {
    Vector3 dir = direction.normalized();
    // The negated test turns away not-a-number as well as 0 and negative distances.
    if (dir == Vector3::zero || !(maxDistance > 0)) return false;
    Sync();
    dynamics->updateAabbs();
    float length = CastLength(maxDistance);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = halfExtents;
    std::vector<std::unique_ptr<btTriangleMesh>> unused;
    std::unique_ptr<btCollisionShape> box =
        BuildBulletShape(shape, unused, "BoxCast", kQueryBoxMargin);
    Quaternion q = orientation.normalized();
    btTransform start = ToBt(center, q);
    btTransform end = ToBt(center + dir * length, q);
    SweepCallback callback(start.getOrigin(), end.getOrigin(), layerMask);
    dynamics->convexSweepTest(static_cast<btConvexShape*>(box.get()), start, end, callback);
    if (!callback.hasHit() || !callback.collider) return false;
    FillHit(hit, callback.collider, callback.m_hitPointWorld, callback.m_hitNormalWorld,
            callback.m_closestHitFraction * length);
    return true;
}

namespace {

struct DeepestContact : btCollisionWorld::ContactResultCallback {
    explicit DeepestContact(const btCollisionObject* a) : self(a) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Starting at 0, deepest takes only negative distances, which are overlaps: of -0.02, 0.01
        // and -0.05 it keeps -0.05.
        float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            // The manifold normal points from the second object towards the first.
            normal = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
    const btCollisionObject* self;
    float deepest = 0;
    btVector3 normal{0, 0, 0};
};

}  // namespace

bool Physics3DWorld::ComputePenetration(const Collider& a, Vector3 positionA, Quaternion rotationA,
                                        const Collider& b, Vector3 positionB, Quaternion rotationB,
                                        Vector3& direction, float& distance) {
    direction = Vector3::zero;
    distance = 0;
    // Declared before the shapes so that it is destroyed after them: a mesh shape refers to its
    // triangles without owning them.
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
    // Scale comes from the live transform; position and rotation come from the caller.
    ColliderShape sa = a.Shape(a.transform()->lossyScale());
    ColliderShape sb = b.Shape(b.transform()->lossyScale());
    std::unique_ptr<btCollisionShape> shapeA =
        BuildBulletShape(sa, meshes, a.gameObject()->name(), kQueryBoxMargin);
    std::unique_ptr<btCollisionShape> shapeB =
        BuildBulletShape(sb, meshes, b.gameObject()->name(), kQueryBoxMargin);
    if (!shapeA || !shapeB) return false;
    btCollisionObject objectA, objectB;
    objectA.setCollisionShape(shapeA.get());
    objectB.setCollisionShape(shapeB.get());
    Quaternion qa = rotationA.normalized(), qb = rotationB.normalized();
    // The shape's center is rotated and added here: a center of (0, 1, 0) on an unrotated collider
    // at (5, 0, 0) puts the object at (5, 1, 0).
    objectA.setWorldTransform(ToBt(positionA + qa * sa.center, qa));
    objectB.setWorldTransform(ToBt(positionB + qb * sb.center, qb));
    DeepestContact callback(&objectA);
    dynamics->contactPairTest(&objectA, &objectB, callback);
    // Mere touching at 0 counts as no penetration; a deepest value of -0.05 becomes a distance of
    // 0.05.
    if (!(callback.deepest < 0)) return false;
    direction = FromBt(callback.normal).normalized();
    distance = -callback.deepest;
    return direction != Vector3::zero;
}

}  // namespace engine
