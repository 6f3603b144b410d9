#include "engine/physics3d/dynamics_world3d.h"

#include <LinearMath/btQuickprof.h>

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics3d/fast_paths.h"

namespace engine {

namespace {

// These run for every object at every step: whole 16-byte rows at a time,
// with no branch between the rows.
template <typename T>
bool SameBits(const T& a, const T& b) {
#if defined(__SSE2__)
    if constexpr (sizeof(T) % 16 == 0) {
        const auto* x = reinterpret_cast<const unsigned char*>(&a);
        const auto* y = reinterpret_cast<const unsigned char*>(&b);
        __m128i same = _mm_set1_epi8(-1);
#pragma GCC unroll 4
        for (size_t i = 0; i < sizeof(T); i += 16)
            same = _mm_and_si128(
                same, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x + i)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + i))));
        return _mm_movemask_epi8(same) == 0xFFFF;
    }
#endif
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The basis rows and the origin, all 64 bytes.
bool SamePose(const btTransform& a, const btTransform& b) {
    static_assert(sizeof(btTransform) == 64);
    return SameBits(a, b);
}

}  // namespace

void Broadphase3D::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                           const btVector3& aabbMax, btDispatcher* dispatcher) {
    recorded = proxy;
    recordedMin = aabbMin;
    recordedMax = aabbMax;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

DynamicsWorld3D::DynamicsWorld3D(btDispatcher* dispatcher, Broadphase3D* broadphase,
                                 btConstraintSolver* solver,
                                 btCollisionConfiguration* configuration, MemosOf memosOf)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration),
      broadphase_(broadphase),
      memosOf_(memosOf) {}

// The box updateSingleAabb computes depends on the shape's own box, the pose,
// the interpolated pose (moving dynamic bodies only), the kind of object and
// the contact threshold; with all of them as they were, the broadphase gets
// the box it got then.
void DynamicsWorld3D::UpdateAabb(btCollisionObject* object) {
    ObjectMemos* memos = g_physics3dFastPaths ? memosOf_(object) : nullptr;
    if (!memos) {
        updateSingleAabb(object);
        return;
    }
    AabbMemo& memo = memos->aabb;
    const bool continuous = getDispatchInfo().m_useContinuous &&
                            object->getInternalType() == btCollisionObject::CO_RIGID_BODY &&
                            !object->isStaticOrKinematicObject();
    const int flags = object->getCollisionFlags();
    // The pose first: it is what changes for a moving object.
    if (memo.valid && SamePose(memo.world, object->getWorldTransform()) &&
        memo.shape == object->getCollisionShape() && memo.flags == flags &&
        memo.continuous == continuous && SameBits(memo.threshold, gContactBreakingThreshold) &&
        (!continuous || SamePose(memo.interpolation, object->getInterpolationWorldTransform()))) {
        // The tree broadphase's own update; the box needs no recording, it is the memo's.
        broadphase_->btDbvtBroadphase::setAabb(object->getBroadphaseHandle(), memo.min, memo.max,
                                               m_dispatcher1);
        return;
    }
    broadphase_->recorded = nullptr;
    updateSingleAabb(object);
    // A box too large to be sane is not handed over (the object is switched
    // off instead); nothing is kept then.
    memo.valid = broadphase_->recorded && broadphase_->recorded == object->getBroadphaseHandle();
    if (!memo.valid) return;
    memo.continuous = continuous;
    memo.flags = flags;
    memo.threshold = gContactBreakingThreshold;
    memo.shape = object->getCollisionShape();
    memo.world = object->getWorldTransform();
    if (continuous) memo.interpolation = object->getInterpolationWorldTransform();
    memo.min = broadphase_->recordedMin;
    memo.max = broadphase_->recordedMax;
}

void DynamicsWorld3D::updateAabbs() {
    BT_PROFILE("updateAabbs");
    for (int i = 0; i < m_collisionObjects.size(); i++) {
        btCollisionObject* object = m_collisionObjects[i];
        if (m_forceUpdateAllAabbs || object->isActive()) UpdateAabb(object);
    }
}

// A kinematic body's velocity is derived from its previous and its current
// pose. When the last update found both the same and nothing changed since,
// the update would compute and store the very values it stored then.
void DynamicsWorld3D::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_collisionObjects.size(); i++) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject())
            continue;
        ObjectMemos* memos = g_physics3dFastPaths ? memosOf_(body) : nullptr;
        if (!memos || body->getMotionState()) {
            body->saveKinematicState(timeStep);
            continue;
        }
        KinematicMemo& memo = memos->kinematic;
        const btTransform& pose = body->getWorldTransform();
        if (memo.valid && SameBits(memo.step, timeStep) && SamePose(memo.pose, pose) &&
            SamePose(memo.pose, body->getInterpolationWorldTransform()) &&
            SameBits(memo.linear, body->getLinearVelocity()) &&
            SameBits(memo.angular, body->getAngularVelocity()) &&
            SameBits(memo.linear, body->getInterpolationLinearVelocity()) &&
            SameBits(memo.angular, body->getInterpolationAngularVelocity()))
            continue;
        const bool atRest = SamePose(pose, body->getInterpolationWorldTransform());
        body->saveKinematicState(timeStep);
        memo.valid = atRest;
        if (!atRest) continue;
        memo.step = timeStep;
        memo.pose = body->getWorldTransform();
        memo.linear = body->getLinearVelocity();
        memo.angular = body->getAngularVelocity();
    }
}

}  // namespace engine
