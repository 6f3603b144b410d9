#pragma once
// Engine use only: Bullet's discrete dynamics world, with two steps that
// reuse what they computed for an object while nothing it was computed from
// changed: the bounding box of every object (each step recomputes them all,
// unchanged static ones included) and the velocity of a kinematic body at
// rest. The reused values are the very ones Bullet computed from the same
// inputs, so a step gives the same result bit for bit.
#include <btBulletDynamicsCommon.h>

namespace engine {

// What an object's box was last computed from, and the box handed to the
// broadphase.
struct AabbMemo {
    bool valid = false;
    bool continuous = false;  // the box also covers the interpolated pose
    int flags = 0;
    btScalar threshold = 0;
    const btCollisionShape* shape = nullptr;
    btTransform world;
    btTransform interpolation;
    btVector3 min, max;
};

// The inputs and results of a kinematic body's last velocity update, kept
// when it found the body where it was (the update then repeats itself).
struct KinematicMemo {
    bool valid = false;
    btScalar step = 0;
    btTransform pose;
    btVector3 linear, angular;
};

struct ObjectMemos {
    AabbMemo aabb;
    KinematicMemo kinematic;
    // The shape's own box changed (a compound child moved).
    void ShapeChanged() { aabb.valid = false; }
};

// Bullet's tree broadphase. It remembers the box of the last setAabb call,
// so that a memo keeps exactly what Bullet passed.
class Broadphase3D : public btDbvtBroadphase {
  public:
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    btBroadphaseProxy* recorded = nullptr;
    btVector3 recordedMin, recordedMax;
};

class DynamicsWorld3D : public btDiscreteDynamicsWorld {
  public:
    // The memos of an object, or null for one that has none.
    using MemosOf = ObjectMemos* (*)(const btCollisionObject*);

    DynamicsWorld3D(btDispatcher* dispatcher, Broadphase3D* broadphase, btConstraintSolver* solver,
                    btCollisionConfiguration* configuration, MemosOf memosOf);

    // updateSingleAabb through the memo.
    void UpdateAabb(btCollisionObject* object);
    void updateAabbs() override;

  protected:
    void saveKinematicState(btScalar timeStep) override;

  private:
    Broadphase3D* broadphase_;
    MemosOf memosOf_;
};

}  // namespace engine
