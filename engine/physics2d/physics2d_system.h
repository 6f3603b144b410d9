#pragma once
// The 2D physics of one world: the Box2D world, the bodies, colliders,
// effectors and joints that are live in it, the layer matrix and per-pair
// ignores, and the frame steps (sync, step, write-back, callbacks, pointer
// events). Components register themselves; game code goes through Physics2D
// and the components.
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "engine/physics2d/collider_shape2d.h"
#include "engine/physics2d/layer_matrix2d.h"
#include "engine/physics2d/raycast_hit2d.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class World;
class Collider2D;
class Rigidbody2D;
class PointEffector2D;
class Joint2D;
class ContactTracker2D;
class ColliderPointerEvents2D;
struct Placement2D;

class Physics2DSystem : public FrameSystem {
  public:
    explicit Physics2DSystem(World& world);
    ~Physics2DSystem() override;
    Physics2DSystem(const Physics2DSystem&) = delete;
    Physics2DSystem& operator=(const Physics2DSystem&) = delete;

    // The system of a world, or none when 2D physics is not installed there.
    static Physics2DSystem* Of(const World* world);
    static Physics2DSystem* Current();

    void OnFixedStepBegin() override;
    void OnPhysicsStep(float dt) override;
    void OnContactCallbacks() override;
    void OnPointerEvents() override;

    World& world() const { return world_; }
    b2World& box2d() { return *b2_; }
    ColliderPointerEvents2D& pointerEvents() { return *pointer_; }

    Vector2 gravity() const;
    void set_gravity(Vector2 value);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore);
    bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;
    // The layer matrix and the per-pair ignores.
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;

    // Brings the simulation in line with the components and their
    // transforms. Runs before each step and each query.
    void Sync();

    // Queries (see Physics2D).
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask);
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
    // Every collider the ray meets in its object's z plane, nearest first.
    std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance, int layerMask);

    // Live colliders in creation order.
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    static Collider2D* ColliderOf(const b2Fixture* fixture);
    // The body a collider is attached to as of the last sync.
    static Rigidbody2D* AttachedBodyOf(const Collider2D& collider);

    // Registration by the components.
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    void Forget(const Collider2D* collider);  // its per-pair ignores
    void Add(PointEffector2D* effector);
    void Remove(PointEffector2D* effector);
    void Add(Joint2D* joint);
    void Remove(Joint2D* joint);
    // Gives a body's serialised settings to the simulation now.
    void ApplySettings(Rigidbody2D& body);
    void JointDestroyedByBox2D(Joint2D* joint);
    void FixtureDestroyedByBox2D(b2Fixture* fixture);

  private:
    // True when a step would change nothing (see the definitions).
    bool NothingToStep() const;
    bool SettledStatics() const;
    // Notes a change made to Box2D's world (bodies, fixtures, joints, poses,
    // filters, forces, wake-ups): what a step would then have to take up.
    void Edited() { ++edits_; }
    void CreateBody(Rigidbody2D& rb);
    void DestroyBody(Rigidbody2D& rb);
    void SyncBodyPose(Rigidbody2D& rb);
    static void SeenPose(Rigidbody2D& rb, bool finite);
    static bool PoseStillSeen(Rigidbody2D& rb);
    bool FieldsKept(const Collider2D& c) const;
    bool SyncedAndUnchanged(Collider2D& c, uint64_t hierarchy, uint64_t pose) const;
    void RememberSynced(Collider2D& c);
    // With the shortcuts off (the reference the tests compare with).
    [[gnu::noinline]] void SyncEveryCollider();
    void SyncCollider(Collider2D& c);
    void BuildFixtures(Collider2D& c, b2Body* body, const std::vector<ColliderShape2D>& shapes,
                       const Placement2D& placement);
    void DropFixtures(Collider2D& c);
    void DropOwnBody(Collider2D& c);
    void ApplyMass(Rigidbody2D& rb);
    void SyncJoint(Joint2D& j);
    void DropJoint(Joint2D& j);
    void ApplyEffector(PointEffector2D& e);
    void WriteBack();
    void WakeContacts(b2Body* body);
    bool InMask(const Collider2D& c, int layerMask) const;

    struct Listeners;
    World& world_;
    std::unique_ptr<b2World> b2_;
    std::unique_ptr<Listeners> listeners_;
    std::unique_ptr<ContactTracker2D> tracker_;
    std::unique_ptr<ColliderPointerEvents2D> pointer_;
    b2Body* ground_ = nullptr;  // the world end of joints without a connected body
    LayerMatrix2D layers_;
    std::set<std::pair<uint64_t, uint64_t>> ignoredPairs_;
    bool refilterAll_ = false;
    bool syncing_ = false;
    // Moves whenever a body joins, leaves, or enters or leaves the
    // simulation: what colliders attach to may have changed.
    uint64_t bodiesVersion_ = 1;
    // Changes made to Box2D's world, and their count right after the last
    // full step (none yet: no count matches).
    uint64_t edits_ = 0, editsAtStep_ = ~uint64_t{0};
    // Live components, each list in creation order.
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    // Room kept from one step to the next for the sync's copy of the bodies
    // and the write-back's order (taken while in use, so a nested call
    // starts from empty).
    std::vector<Rigidbody2D*> syncBodies_;
    std::vector<std::pair<int, Rigidbody2D*>> writeBackOrder_;
    std::vector<PointEffector2D*> effectors_;
    std::vector<Joint2D*> joints_;
};

}  // namespace engine
