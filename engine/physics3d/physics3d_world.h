#pragma once
// Engine use only: the Bullet side of Physics3DSystem. Game code never
// includes this header (it includes Bullet).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics3d/character_joint.h"
#include "engine/physics3d/contact_tracker3d.h"
#include "engine/physics3d/dynamics_world3d.h"
#include "engine/physics3d/layer_matrix3d.h"
#include "engine/physics3d/pose_stamp.h"
#include "engine/physics3d/raycast_hit.h"

namespace engine {

class World;
class Rigidbody;
class Collider;
class CharacterJoint;
struct Physics3DWorld;

// One simulation object: a body's solid colliders, a body's triggers, or one
// static collider. Its shape is a compound whose child i is members[i].
struct Proxy3D {
    Physics3DWorld* world = nullptr;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for a body's solid part
    std::unique_ptr<btCollisionShape> rootShape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
    std::vector<Collider*> members;
    // Members on other objects than the body's own, whose poses relative to
    // the body are kept up to date (members never change objects).
    int offsetMembers = 0;
    std::vector<int> layers;  // per member, as last seen
    // Per member: the collider's pose relative to the body, as built.
    std::vector<Vector3> localPositions;
    std::vector<Quaternion> localRotations;
    std::vector<Vector3> centers;
    Rigidbody* owner = nullptr;  // none: static
    bool dynamic = false;
    bool trigger = false;
    // Static proxies: the transform pose last applied, and the shape's offset from it.
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    PoseStamp syncedStamp;
    btTransform offset = btTransform::getIdentity();
    // Body proxies: per member, the member's pose stamp and the body pose its
    // relative pose was last derived from; while all three stand, deriving it
    // again gives the same result.
    std::vector<PoseStamp> memberStamps;
    Vector3 memberBodyPosition;
    Quaternion memberBodyRotation;
    ObjectMemos memos;  // of the simulation object

    // Concave children report triangle indices, so a single member is taken as is.
    Collider* Member(int index) const {
        if (members.size() == 1) return members[0];
        return index >= 0 && index < static_cast<int>(members.size())
                   ? members[static_cast<size_t>(index)]
                   : nullptr;
    }
};

struct BodyRecord {
    Rigidbody* body = nullptr;
    std::unique_ptr<Proxy3D> solid;
    std::unique_ptr<Proxy3D> triggers;
    bool rebuild = true;
    bool synced = false;
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    PoseStamp syncedStamp;  // of the body's transform when synced* were taken
    Vector3 stepVelocity;  // linear velocity at the start of the step
    // The body's depth in the hierarchy, kept while the hierarchy count stands.
    int depth = 0;
    uint64_t depthHierarchy = 0;
};

struct Physics3DWorld {
    explicit Physics3DWorld(World& world);
    ~Physics3DWorld();

    // Brings the simulation in line with the components and transforms.
    void Sync();
    void Step(float dt);
    void WriteBack();

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddJoint(CharacterJoint& joint);
    void RemoveJoint(CharacterJoint& joint);

    bool PairAllowed(const Proxy3D& a, const Proxy3D& b) const;
    bool LayersCollide(int a, int b) const { return !matrix.Ignored(a, b); }
    // Drops the contacts of every pair of `object`, so filters apply afresh.
    void CleanPairs(btCollisionObject* object);
    void CleanAllPairs();

    bool Raycast(Vector3 from, Vector3 to, int layerMask, RaycastHit* hit);
    bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, Quaternion orientation,
                 float maxDistance, int layerMask, RaycastHit* hit);
    bool ComputePenetration(const Collider& a, Vector3 positionA, Quaternion rotationA,
                            const Collider& b, Vector3 positionB, Quaternion rotationB,
                            Vector3& direction, float& distance);

    World& owner;
    LayerMatrix3D matrix;
    Vector3 gravity{0, -9.81f, 0};
    bool autoSimulation = true;
    ContactTracker3D contacts;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<Broadphase3D> broadphase;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<DynamicsWorld3D> dynamics;

    // Registration order; every pass walks these.
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<Collider*> colliders;
    std::vector<CharacterJoint*> joints;
    std::unordered_map<const Collider*, std::unique_ptr<Proxy3D>> statics;  // lookup only
    std::unordered_map<const Rigidbody*, BodyRecord*> bodyIndex;            // lookup only
    std::set<uint64_t> warnedStaticOnly;
    uint64_t nextColliderId = 1;
    // Which body each collider belongs to changes only with the hierarchy or
    // the set of bodies; the scan looks again when either moved.
    uint64_t bodiesVersion = 1;
    uint64_t scannedBodiesVersion = 0;
    uint64_t scannedHierarchy = 0;
    struct WriteItem {
        int depth;
        BodyRecord* record;
    };
    std::vector<WriteItem> writeItems;  // kept for its capacity

  private:
    BodyRecord* RecordOf(const Rigidbody* body);
    // The same, through a lookup kept while the set of bodies stands.
    BodyRecord* RecordOf(const Rigidbody* body, CharacterJoint::BodyLookup& kept);
    Rigidbody* FindBody(const Collider& collider) const;
    void RebuildBody(BodyRecord& record);
    void DestroyBodyObjects(BodyRecord& record);
    void BuildStatic(Collider& collider);
    void DestroyStatic(const Collider& collider);
    void DestroyProxy(Proxy3D& proxy);
    std::unique_ptr<Proxy3D> BuildProxy(const std::vector<Collider*>& members, Rigidbody* owner,
                                        bool trigger, Vector3 bodyPosition,
                                        Quaternion bodyRotation);
    void RebuildJoint(CharacterJoint& joint);
    void DestroyJoint(CharacterJoint& joint);
    void DetachJointsOf(const btRigidBody* body);
    void ScanColliders();
    void SyncBodyPose(BodyRecord& record);
    void SyncStaticPose(Collider& collider, Proxy3D& proxy);
    static bool ScanShowsUnmoved(const Collider& collider, const PoseStamp& stamp);
    void GatherContacts();
    Vector3 StepVelocityOf(const Proxy3D& proxy);
    void SyncChildPoses(Proxy3D& proxy, Vector3 bodyPosition, Quaternion bodyRotation);
    void ApplyForces(BodyRecord& record, float dt);
};

}  // namespace engine
