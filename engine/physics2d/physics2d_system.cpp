/*
 * Mirrors the 2D physics components of one World into a Box2D world and carries the results back.
 * Sync pushes component changes in the order bodies, colliders, masses, joints, since each stage
 * needs what the earlier ones built. OnPhysicsStep then applies effectors, turns pending moves
 * into velocities, steps Box2D, writes poses to the transforms and feeds touching pairs to the
 * tracker, whose events OnContactCallbacks delivers afterwards. Remembered poses, signatures and
 * version counts let unchanged components skip the work, so a change to the Box2D world has to be
 * marked with Edited().
 */
#include "engine/physics2d/physics2d_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics2d/box2d_convert.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/collider_pointer_events2d.h"
#include "engine/physics2d/fast_paths2d.h"
#include "engine/physics2d/contact_tracker2d.h"
#include "engine/physics2d/fixture_builder2d.h"
#include "engine/physics2d/joint2d.h"
#include "engine/physics2d/kinematic_contacts2d.h"
#include "engine/physics2d/point_effector2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {
namespace {

// Maps each World to its system. The list is a function static, built at first use, so it does not
// depend on the order in which globals are initialized. The constructor adds the entry and the
// destructor takes it out.
std::vector<std::pair<const World*, Physics2DSystem*>>& Registry() {
    static std::vector<std::pair<const World*, Physics2DSystem*>> systems;
    return systems;
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Keeps NaN and infinity from component fields out of Box2D, where one bad number would spread
// through the solver to other bodies.
float FiniteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Keeps a member list sorted by creation id, whatever the order of enabling. With ids 1 and 4
// listed, adding 3 puts it between them, so a member that is disabled and enabled again returns to
// its old place. Adding a listed member changes nothing.
template <typename T>
void InsertById(std::vector<T*>& list, T* item, uint64_t (*id)(const T*)) {
    if (std::find(list.begin(), list.end(), item) != list.end()) return;
    auto at = std::upper_bound(list.begin(), list.end(), item,
                               [id](T* a, T* b) { return id(a) < id(b); });
    list.insert(at, item);
}
// std::remove keeps the order of the rest, so the list stays sorted by id. An item that is not
// listed is no error.
template <typename T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The transform's pose in the plane: position and angle about z.
struct Pose2D {
    Vector2 position;
    float angle;
    // False when x, y or the angle is NaN or infinite; callers check it before the pose goes to
    // Box2D.
    bool finite;
};
Pose2D PoseOf(const Transform& t) {
    Vector3 p = t.position();
    float a = AngleAboutZ(t.rotation());
    return {{p.x, p.y}, a, std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(a)};
}

// The ordered id pair of two colliders (by value: std::minmax would keep
// references to the temporaries).
std::pair<uint64_t, uint64_t> PairKey(const Collider2D& a, const Collider2D& b) {
    // The smaller id goes first, so (7, 3) and (3, 7) both give (3, 7) and one set entry serves
    // both argument orders.
    uint64_t x = a.creationId(), y = b.creationId();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

// The nearest Rigidbody2D on the object or an ancestor. Type checks by the
// registry rather than dynamic_cast: this runs for every collider each step.
Rigidbody2D* BodyAbove(GameObject* g) {
    // The search stops at the nearest body that is not destroyed, even one that is disabled or not
    // simulated. SyncCollider then finds no b2Body behind it and gives the collider no fixtures.
    const TypeInfo& want = Rigidbody2D::StaticType();
    for (; g; g = g->parent())
        for (auto& c : g->components())
            if (!c->destroyed() && c->Type().IsA(want)) return static_cast<Rigidbody2D*>(c.get());
    return nullptr;
}

// The bits of a two-float value, for an exact compare in one step.
template <typename T>
uint64_t BitsOf(const T& value) {
    // The copy below fills exactly one 64-bit word, so a type of any other size must not compile.
    static_assert(sizeof(T) == sizeof(uint64_t));
    uint64_t bits;
    // Bits are compared rather than values: 0 and -0 count as different, while a NaN matches the
    // same NaN. A difference costs at most a full sync.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A root object has depth 0 and its child 1; WriteBack sorts on this to handle parents before
// children.
int Depth(const GameObject* g) {
    int d = 0;
    for (const GameObject* p = g->parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

// ---------------------------------------------------------------- Box2D callbacks

struct Physics2DSystem::Listeners : public b2ContactFilter,
                                    public b2ContactListener,
                                    public b2DestructionListener {
    explicit Listeners(Physics2DSystem& s) : system(s) {}
    Physics2DSystem& system;
    // Relative velocity (b minus a) at the first point of each touching
    // contact, before this step's solver changed it. Looked up, never walked.
    std::map<const b2Contact*, b2Vec2> approach;

    // Box2D asks this before it makes a contact and again after a Refilter. A fixture that carries
    // no collider is left to collide.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        return !ca || !cb || system.ShouldCollide(*ca, *cb);
    }
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        // Box2D can call this more than once for a contact within one step, when it handles fast
        // bodies in substeps. The first value is kept, as later ones already include the solver's
        // work.
        if (approach.count(contact)) return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // With no manifold point to measure at, the centre of mass of the first body stands in.
        b2Vec2 at = contact->GetManifold()->pointCount > 0
                        ? wm.points[0]
                        : contact->GetFixtureA()->GetBody()->GetWorldCenter();
        b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at);
        b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at);
        approach.emplace(contact, vb - va);
    }
    // Box2D may reuse the memory of an ended contact, so a stale entry could be taken for the
    // velocity of a new contact at the same address.
    void EndContact(b2Contact* contact) override { approach.erase(contact); }
    // Called when Box2D destroys a joint because one of its bodies goes. The component must drop
    // its pointer here, or DropJoint would destroy the joint a second time.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
            system.JointDestroyedByBox2D(j);
    }
    void SayGoodbye(b2Fixture* fixture) override { system.FixtureDestroyedByBox2D(fixture); }
};

// ---------------------------------------------------------------- lifetime

Physics2DSystem::Physics2DSystem(World& world)
    : world_(world),
      b2_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listeners_(std::make_unique<Listeners>(*this)),
      tracker_(std::make_unique<ContactTracker2D>()),
      pointer_(std::make_unique<ColliderPointerEvents2D>()) {
    // One object plays all three roles, and the filter is in place before any fixture exists, so
    // no pair is formed without asking it.
    b2_->SetContactFilter(listeners_.get());
    b2_->SetContactListener(listeners_.get());
    b2_->SetDestructionListener(listeners_.get());
    b2BodyDef def;
    // A default body definition is static. This body is the other end of joints that name no
    // connected body, and it is the one body NothingToStep expects to find.
    ground_ = b2_->CreateBody(&def);
    Registry().push_back({&world_, this});
}

Physics2DSystem::~Physics2DSystem() {
    auto& r = Registry();
    // From here Of and Current no longer find this system, so nothing can join it while it is
    // being taken apart.
    r.erase(std::remove_if(r.begin(), r.end(), [this](auto& e) { return e.second == this; }),
            r.end());
    // Components normally leave first; any that remain must not reach back.
    for (Rigidbody2D* rb : bodies_) rb->system_ = nullptr, rb->body_ = nullptr;
    // With system_ null, LeavePhysics2D does nothing when the component is disabled later. The
    // Box2D bodies and fixtures are not destroyed one by one, since they go with the b2World.
    for (Collider2D* c : colliders_) {
        c->system_ = nullptr;
        c->registered_ = false;
        c->fixtures_.clear();
        c->attachedBody_ = c->ownBody_ = nullptr;
        c->attachedRigidbody_ = nullptr;
    }
    for (PointEffector2D* e : effectors_) e->system_ = nullptr;
    for (Joint2D* j : joints_) j->system_ = nullptr, j->joint_ = nullptr;
    // The listeners refer back to this system, so Box2D lets go of them before the members are
    // torn down.
    b2_->SetDestructionListener(nullptr);
    b2_->SetContactListener(nullptr);
    b2_->SetContactFilter(nullptr);
}

// A linear search through the registry; a null or unregistered world gives null.
Physics2DSystem* Physics2DSystem::Of(const World* world) {
    if (!world) return nullptr;
    for (auto& [w, s] : Registry())
        if (w == world) return s;
    return nullptr;
}

Physics2DSystem* Physics2DSystem::Current() { return Of(World::CurrentOrNull()); }

// Reads back the pointer that BuildFixtures stored. It is null for a null fixture or one without
// user data. The const_cast is needed because Box2D's GetUserData is not const.
Collider2D* Physics2DSystem::ColliderOf(const b2Fixture* fixture) {
    return fixture ? reinterpret_cast<Collider2D*>(
                         const_cast<b2Fixture*>(fixture)->GetUserData().pointer)
                   : nullptr;
}

// The body found by the last sync; a change of parent since then does not show until the next one.
Rigidbody2D* Physics2DSystem::AttachedBodyOf(const Collider2D& collider) {
    return collider.attachedRigidbody_;
}

// ---------------------------------------------------------------- settings

Vector2 Physics2DSystem::gravity() const { return FromB2(b2_->GetGravity()); }

void Physics2DSystem::set_gravity(Vector2 value) {
    if (!IsFinite(value)) {
        Log::Error("Physics2D.gravity must be a finite vector");
        return;
    }
    Edited();
    b2_->SetGravity(ToB2(value));
    // Sleeping bodies are not integrated, so without waking them a body at rest would ignore the
    // new gravity.
    for (b2Body* b = b2_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void Physics2DSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerMatrix2D::Valid(a) || !LayerMatrix2D::Valid(b)) {
        Log::Error(Concat("IgnoreLayerCollision: layers must be between 0 and 31 (got ", a, " and ",
                          b, ")"));
        return;
    }
    // A repeated setting stops here and does not cost a refilter of the whole world.
    if (layers_.Ignored(a, b) == ignore) return;
    layers_.Set(a, b, ignore);
    // Only a flag is set, so changing many layer pairs in a row costs one pass over the fixtures,
    // made by the next Sync.
    refilterAll_ = true;
}

bool Physics2DSystem::GetIgnoreLayerCollision(int a, int b) const { return layers_.Ignored(a, b); }

void Physics2DSystem::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a->destroyed() || b->destroyed()) {
        Log::Error("IgnoreCollision needs two live colliders");
        return;
    }
    if (a == b) return;
    // The pair is stored by creation ids, not pointers, so it outlasts the fixtures and still
    // holds after either collider is disabled and enabled again.
    auto key = PairKey(*a, *b);
    if (ignore)
        ignoredPairs_.insert(key);
    else
        ignoredPairs_.erase(key);
    Edited();
    for (Collider2D* c : {a, b}) {
        // Refilter makes Box2D ask ShouldCollide again for contacts that already exist; changing
        // the set alone would leave a touching pair in contact.
        for (b2Fixture* f : c->fixtures_) f->Refilter();
        if (c->attachedBody_) c->attachedBody_->SetAwake(true);
    }
}

bool Physics2DSystem::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    return ignoredPairs_.count(PairKey(*a, *b)) > 0;
}

// Reads the layers from the objects as they are now, not from the layer_ saved by the last sync.
// The test for an empty set avoids building a key in worlds without ignored pairs.
bool Physics2DSystem::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    if (layers_.Ignored(a.gameObject()->layer(), b.gameObject()->layer())) return false;
    return ignoredPairs_.empty() || !ignoredPairs_.count(PairKey(a, b));
}

bool Physics2DSystem::InMask(const Collider2D& c, int layerMask) const {
    int layer = c.gameObject()->layer();
    // Bit n of the mask stands for layer n: mask 9 has bits 0 and 3, so a collider on layer 3
    // gives 9 >> 3 = 1 and passes. The unsigned cast makes bit 31 an ordinary bit rather than a
    // sign.
    return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

// ---------------------------------------------------------------- registration

void Physics2DSystem::Add(Rigidbody2D* rb) {
    // Only lists the component; its b2Body is made by the next Sync, which can then read all its
    // fields at once.
    InsertById<Rigidbody2D>(bodies_, rb, [](const Rigidbody2D* r) { return r->id_; });
    rb->system_ = this;
    // Each change of this count fails the first test in FieldsKept for every collider, so they all
    // look again for the body they belong to.
    ++bodiesVersion_;
}

void Physics2DSystem::Remove(Rigidbody2D* rb) {
    // The body goes while the component still points at it, because DestroyBody saves its
    // velocities and releases the colliders attached to it.
    if (rb->body_) DestroyBody(*rb);
    Erase(bodies_, rb);
    ++bodiesVersion_;
}

void Physics2DSystem::Add(Collider2D* c) {
    InsertById<Collider2D>(colliders_, c, [](const Collider2D* x) { return x->id_; });
    c->system_ = this;
    c->registered_ = true;
    // Zero is the mark for "never synced", so the next Sync takes the full path for this collider.
    c->synced_.bodies = 0;
}

void Physics2DSystem::Remove(Collider2D* c) {
    // Fixtures first, since they may sit on the collider's own body, which the next call destroys.
    DropFixtures(*c);
    DropOwnBody(*c);
    Erase(colliders_, c);
    c->registered_ = false;
}

// Drops every ignored pair that names this collider. Its id can be either half of the key, so the
// whole set is walked; erase returns the next valid iterator.
void Physics2DSystem::Forget(const Collider2D* c) {
    for (auto it = ignoredPairs_.begin(); it != ignoredPairs_.end();)
        it = (it->first == c->creationId() || it->second == c->creationId())
                 ? ignoredPairs_.erase(it)
                 : std::next(it);
}

void Physics2DSystem::Add(PointEffector2D* e) {
    InsertById<PointEffector2D>(effectors_, e, [](const PointEffector2D* x) { return x->id_; });
    e->system_ = this;
}

void Physics2DSystem::Remove(PointEffector2D* e) { Erase(effectors_, e); }

void Physics2DSystem::Add(Joint2D* j) {
    InsertById<Joint2D>(joints_, j, [](const Joint2D* x) { return x->id_; });
    j->system_ = this;
}

void Physics2DSystem::Remove(Joint2D* j) {
    DropJoint(*j);
    Erase(joints_, j);
}

// Box2D is freeing the joint itself, so the pointers are only cleared. The signature can stay,
// because SyncJoint rebuilds whenever joint_ is null.
void Physics2DSystem::JointDestroyedByBox2D(Joint2D* j) {
    j->joint_ = nullptr;
    j->builtBody_ = j->builtConnected_ = nullptr;
}

// Reached when Box2D destroys a fixture together with its body. An explicit DestroyFixture does
// not call the listener, which is why DropFixtures clears its own list.
void Physics2DSystem::FixtureDestroyedByBox2D(b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (!c) return;
    Erase(c->fixtures_, f);
    c->synced_.bodies = 0;
    // Once the last fixture is gone the collider is no longer attached to anything, and an empty
    // signature makes the next SyncCollider build it anew.
    if (c->fixtures_.empty()) {
        c->attachedBody_ = nullptr;
        c->attachedRigidbody_ = nullptr;
        c->signature_.clear();
    }
}

// ---------------------------------------------------------------- bodies

void Physics2DSystem::CreateBody(Rigidbody2D& rb) {
    Pose2D pose = PoseOf(*rb.transform());
    if (!pose.finite) {
        Log::Warning(Concat(rb.ToString(),
                            ": the transform is not a number; the body starts at the origin"));
        pose = {{0, 0}, 0, true};
    }
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    // DestroyBody saved these two, so a body that is switched off and on again carries on at its
    // old speed.
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    Edited();
    rb.body_ = b2_->CreateBody(&def);
    // Colliders that found this component without a b2Body have to be looked at again, now that
    // there is one to attach to.
    ++bodiesVersion_;
    // Both remembered poses start at the pose given to Box2D. SyncBodyPose therefore sees no
    // teleport for a finite transform, and WriteBack sees no movement until the simulation causes
    // some.
    rb.transformPose_ = rb.bodyPose_ = pose.position;
    rb.transformAngle_ = rb.bodyAngle_ = pose.angle;
    rb.poseSeen_ = false;
    rb.applied_.type = rb.bodyType;
    rb.massDirty_ = true;
    ApplySettings(rb);
}

void Physics2DSystem::DestroyBody(Rigidbody2D& rb) {
    Edited();
    b2Body* body = rb.body_;
    // Read before the body is gone; CreateBody gives both values to the next one.
    rb.velocity_ = FromB2(body->GetLinearVelocity());
    rb.angularVelocity_ = body->GetAngularVelocity();
    // A MovePosition or MoveRotation still waiting for a step is cancelled with the body.
    rb.moving_ = rb.turning_ = false;
    // The colliders outlive the body, so they must let go of their fixtures while the pointers are
    // still good.
    for (Collider2D* c : colliders_)
        if (c->attachedBody_ == body) DropFixtures(*c);
    WakeContacts(body);
    rb.body_ = nullptr;
    ++bodiesVersion_;
    b2_->DestroyBody(body);  // its joints say goodbye
}

// Copies the component's fields to the b2Body. It runs at each Sync for a live body, so the costly
// setters are guarded by a compare.
void Physics2DSystem::ApplySettings(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    if (!b) return;
    Edited();
    if (b->GetType() != ToB2(rb.bodyType)) {
        // Changing the type makes Box2D drop the body's contacts and work out its mass from the
        // fixtures again, which loses the scaled mass; hence the flag below.
        b->SetType(ToB2(rb.bodyType));
        rb.massDirty_ = true;
    }
    rb.applied_.type = rb.bodyType;
    b->SetGravityScale(FiniteOr(rb.gravityScale, 1.0f));
    // A negative damping would speed the body up, so it is clamped to 0.
    b->SetLinearDamping(std::max(0.0f, FiniteOr(rb.drag, 0.0f)));
    b->SetAngularDamping(std::max(0.0f, FiniteOr(rb.angularDrag, 0.0f)));
    int flags = static_cast<int>(rb.constraints);
    bool fixed = (flags & static_cast<int>(RigidbodyConstraints2D::FreezeRotation)) != 0;
    if (b->IsFixedRotation() != fixed) {
        // Box2D recomputes the mass data here as well, so the mass asked for has to be applied
        // again.
        b->SetFixedRotation(fixed);
        rb.massDirty_ = true;
    }
    if ((flags & static_cast<int>(RigidbodyConstraints2D::FreezePosition)) &&
        !rb.warnedConstraints_) {
        rb.warnedConstraints_ = true;
        Log::Warning(Concat(rb.ToString(),
                            ": freezing position is not supported; only FreezeRotation applies"));
    }
    b->SetBullet(rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous);
    if (rb.applied_.mass != rb.mass) rb.massDirty_ = true;
    // Within a Sync the fixtures may still change after this call. Scaling now would use the old
    // set, so the flag stays up and Sync applies the mass after the colliders.
    if (rb.massDirty_ && !syncing_) ApplyMass(rb);
}

void Physics2DSystem::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    rb.massDirty_ = false;
    rb.applied_.mass = rb.mass;
    // Only dynamic bodies have mass. The flag can be cleared safely for the others, since a later
    // change of type raises it again.
    if (!b || b->GetType() != b2_dynamicBody) return;
    Edited();
    float mass = FiniteOr(rb.mass, 1.0f);
    if (mass < 1e-4f) {
        Log::Warning(Concat(rb.ToString(), ": mass must be positive; using 0.0001"));
        mass = 1e-4f;
    }
    // Fixtures have density 1; scale what they give to the mass asked for.
    b->ResetMassData();
    // After the reset this holds what the fixtures give at density 1, not the result of an earlier
    // scaling; otherwise the factors would pile up.
    b2MassData md;
    b->GetMassData(&md);
    if (md.mass > 0) {
        // For a 2 by 1 box the fixtures give mass 2. Asking for 5 makes k = 2.5, and the
        // rotational inertia grows by the same factor, so the distribution of mass stays as the
        // shapes define it.
        float k = mass / md.mass;
        md.I *= k;
        md.mass = mass;
    } else {
        // No fixture adds mass, as when all of them are triggers. The body takes the mass asked
        // for at its own origin and, with no rotational inertia, does not respond to torque.
        md.mass = mass;
        md.center.SetZero();
        md.I = 0;
    }
    b->SetMassData(&md);
}

// Notes the pose and hierarchy counts at which the transform was last compared with the body. A
// pose that is not finite is not counted as seen, so it is examined again next time.
void Physics2DSystem::SeenPose(Rigidbody2D& rb, bool finite) {
    rb.poseSeen_ = finite;
    rb.poseSeenAt_ = epochs::Pose();
    rb.poseSeenHierarchy_ = epochs::Hierarchy();
}

// The cheap half of a pose check, ordered by cost. A hierarchy change fails at once; an equal pose
// count means no transform moved anywhere; only then is this transform asked about itself.
bool Physics2DSystem::PoseStillSeen(Rigidbody2D& rb) {
    if (!rb.poseSeen_ || rb.poseSeenHierarchy_ != epochs::Hierarchy()) return false;
    const uint64_t now = epochs::Pose();
    if (rb.poseSeenAt_ == now) return true;
    if (!rb.transform()->PoseUnchangedSince(rb.poseSeenAt_)) return false;
    // Moving the mark forward lets the next call succeed on the count alone, as long as nothing
    // else moves.
    rb.poseSeenAt_ = now;
    return true;
}

// Brings a transform changed by something other than the simulation into Box2D. While the
// transform is not finite, the body stays at its last good pose.
void Physics2DSystem::SyncBodyPose(Rigidbody2D& rb) {
    if (PoseStillSeen(rb)) return;
    Pose2D pose = PoseOf(*rb.transform());
    if (!pose.finite) return;
    // An exact compare works because WriteBack stores the pose as read back from the transform, so
    // rounding on the way does not look like a move.
    if (pose.position == rb.transformPose_ && pose.angle == rb.transformAngle_) {
        SeenPose(rb, true);
        return;
    }
    // Moved by code, a parent or a tween since the last write-back: teleport,
    // keeping the velocity.
    Edited();
    rb.body_->SetTransform(ToB2(pose.position), pose.angle);
    rb.body_->SetAwake(true);
    // Bodies asleep against this one would otherwise hang in place after it has moved away.
    WakeContacts(rb.body_);
    // All four values are updated, or WriteBack would take the teleport for movement made by the
    // simulation.
    rb.transformPose_ = rb.bodyPose_ = pose.position;
    rb.transformAngle_ = rb.bodyAngle_ = pose.angle;
    SeenPose(rb, true);
}

// Wakes the bodies on the other side of this body's contacts, not the body itself.
void Physics2DSystem::WakeContacts(b2Body* body) {
    Edited();
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

// ---------------------------------------------------------------- colliders

void Physics2DSystem::DropFixtures(Collider2D& c) {
    c.synced_.bodies = 0;
    if (c.attachedBody_) {
        Edited();
        // This must come before the fixtures go: destroying a fixture destroys its contacts, and
        // with them the list of neighbours to wake.
        WakeContacts(c.attachedBody_);
        c.attachedBody_->SetAwake(true);
        // DestroyFixture does not call the destruction listener, so fixtures_ is not changed while
        // it is being walked.
        for (b2Fixture* f : c.fixtures_) c.attachedBody_->DestroyFixture(f);
        // The body has lost part of its shape, so its mass must be scaled again over what remains.
        if (c.attachedRigidbody_) c.attachedRigidbody_->massDirty_ = true;
    }
    c.fixtures_.clear();
    c.attachedBody_ = nullptr;
    c.attachedRigidbody_ = nullptr;
    c.signature_.clear();
}

// Gives up the private static body that a collider has while no Rigidbody2D is above it. The
// fixtures go first, so that no pointer to them outlives the body.
void Physics2DSystem::DropOwnBody(Collider2D& c) {
    if (!c.ownBody_) return;
    Edited();
    c.synced_.bodies = 0;
    if (c.attachedBody_ == c.ownBody_) DropFixtures(c);
    WakeContacts(c.ownBody_);
    b2_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
}

// A full sync reads the collider's object and ancestors (their bodies and
// transforms), its plain fields and the bodies' presence in the simulation.
// While none of those moved since the last one, it would change nothing.
// Every collider is checked at every sync, so this is kept to a few loads
// and compares, made inline: the counts as the caller read them, the plain
// fields as bits, two words at once, and a box's size without a call.
[[gnu::always_inline]] inline bool Physics2DSystem::FieldsKept(const Collider2D& c) const {
    const Collider2D::Synced& s = c.synced_;
    // The count moves whenever a body is added, removed, created or destroyed, any of which could
    // change what this collider attaches to. It also rejects the 0 mark.
    if (s.bodies != bodiesVersion_) return false;
    // XOR leaves a bit set wherever old and new differ, and OR joins both results, so one compare
    // with 0 covers four floats.
    if (((BitsOf(c.offset) ^ s.offsetBits) | (BitsOf(c.sharedMaterial) ^ s.materialBits)) != 0 ||
        s.isTrigger != c.isTrigger || c.gameObject()->layer() != c.layer_)
        return false;
    // shapeCheck_ says that the object is a box, which makes the static_cast valid; the other
    // kinds go through the general check.
    return c.shapeCheck_ == Collider2D::ShapeCheck::Box
               ? static_cast<const BoxCollider2D&>(c).SizeKept()
               : c.ShapeFieldsKept();
}

[[gnu::always_inline]] inline bool Physics2DSystem::SyncedAndUnchanged(Collider2D& c,
                                                                      uint64_t hierarchy,
                                                                      uint64_t pose) const {
    Collider2D::Synced& s = c.synced_;
    // The fields can change without moving any epoch count, so they are compared before the pose
    // shortcuts.
    if (!FieldsKept(c)) return false;
    // The pose count moves at every hierarchy change too: while it stands,
    // neither a transform nor the hierarchy changed.
    if (s.pose == pose) return true;
    if (s.hierarchy != hierarchy || !c.transform()->PoseUnchangedSince(s.pose))
        return false;
    // Still where it was: later checks need only look past now.
    s.pose = pose;
    return true;
}

// Must follow SyncCollider, so that the values kept are the ones its fixtures were built from.
// Taking them earlier could mark a collider as current when it is not.
void Physics2DSystem::RememberSynced(Collider2D& c) {
    Collider2D::Synced& s = c.synced_;
    // A signature that is not a number never matches itself: such a collider
    // is rebuilt at every sync, as before.
    s.bodies = c.signature_ == c.signature_ ? bodiesVersion_ : 0;
    s.pose = epochs::Pose();
    s.hierarchy = epochs::Hierarchy();
    s.isTrigger = c.isTrigger;
    s.materialBits = BitsOf(c.sharedMaterial);
    s.offsetBits = BitsOf(c.offset);
    c.KeepShapeFields();
}

// Finds the body to attach to, works out where the shapes sit on it, and sums up everything the
// fixtures depend on in a list of floats. If body and list match the last build, the fixtures
// stay; otherwise they are dropped and built again.
void Physics2DSystem::SyncCollider(Collider2D& c) {
    GameObject* object = c.gameObject();
    Rigidbody2D* rb = BodyAbove(object);
    b2Body* target = nullptr;
    Placement2D placement;
    Vector3 scale = c.transform()->lossyScale();
    if (rb) {
        // A collider under a Rigidbody2D has no use for a static body of its own, for instance
        // after it has been moved under one.
        DropOwnBody(c);
        // A body that is disabled or not simulated gives a null target. The collider then loses
        // its fixtures and does not turn into static ground.
        target = rb->system_ == this ? rb->body_ : nullptr;
        if (rb->gameObject() == object) {
            // On the body's own object the b2Body already carries position and angle, so only the
            // scale is left to apply to the shapes.
            placement.a = scale.x;
            placement.d = scale.y;
        } else {
            // The chain of local transforms below the body's object, so that
            // the placement is exact and stable while the body turns.
            Matrix4x4 m = Matrix4x4::identity;
            // Walks up from the collider and stops below the body's object, putting each parent's
            // matrix on the left so that the innermost transform acts first.
            for (GameObject* g = object; g && g != rb->gameObject(); g = g->parent()) {
                Transform* t = g->transform();
                m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
            }
            Vector3 s = rb->transform()->lossyScale();
            // A b2Body has no scale, so the scale of the body's object multiplies the rows here. A
            // child at local x 2 under a body scaled by 3 sits at offset 6.
            placement = {s.x * m(0, 0), s.x * m(0, 1), s.y * m(1, 0),
                         s.y * m(1, 1), s.x * m(0, 3), s.y * m(1, 3)};
        }
    } else {
        Pose2D pose = PoseOf(*c.transform());
        if (!c.ownBody_) {
            // Without a finite pose there is nowhere to put a static body, so the collider waits
            // for a later sync.
            if (!pose.finite) return;
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(pose.position);
            def.angle = pose.angle;
            Edited();
            c.ownBody_ = b2_->CreateBody(&def);
            c.transformPose_ = pose.position;
            c.transformAngle_ = pose.angle;
        } else if (pose.finite &&
                   (pose.position != c.transformPose_ || pose.angle != c.transformAngle_)) {
            Edited();
            c.ownBody_->SetTransform(ToB2(pose.position), pose.angle);
            // Moving a static body wakes nobody in Box2D, so bodies resting on it are woken to
            // react.
            WakeContacts(c.ownBody_);
            c.transformPose_ = pose.position;
            c.transformAngle_ = pose.angle;
        }
        target = c.ownBody_;
        placement.a = scale.x;
        placement.d = scale.y;
    }

    // Scratch lists reused from step to step: most colliders are unchanged,
    // and their check should not allocate.
    static thread_local std::vector<ColliderShape2D> shapes;
    static thread_local std::vector<float> sig;
    shapes.clear();
    c.LocalShapes(shapes);
    sig.clear();
    // The signature holds each number the build reads. Comparing it is cheaper than rebuilding,
    // and a rebuild would also end the existing contacts.
    for (float f : {placement.a, placement.b, placement.c, placement.d, placement.tx, placement.ty,
                    c.isTrigger ? 1.0f : 0.0f, c.sharedMaterial.friction,
                    c.sharedMaterial.bounciness})
        sig.push_back(f);
    for (const ColliderShape2D& s : shapes) {
        // The number of points is part of the list, so that the same floats divided differently
        // among shapes do not compare equal.
        for (float f : {static_cast<float>(s.kind), s.center.x, s.center.y, s.radius,
                        static_cast<float>(s.points.size())})
            sig.push_back(f);
        for (const Vector2& p : s.points) {
            sig.push_back(p.x);
            sig.push_back(p.y);
        }
    }
    int layer = object->layer();
    if (target == c.attachedBody_ && sig == c.signature_ && target) {
        // The layer affects filtering only, so it is kept out of the signature: a change refilters
        // the fixtures and does not rebuild them.
        if (layer != c.layer_) {
            Edited();
            c.layer_ = layer;
            for (b2Fixture* f : c.fixtures_) f->Refilter();
            target->SetAwake(true);
        }
        return;
    }
    // Comes before the target test, so a collider whose body has gone also loses its old fixtures.
    DropFixtures(c);
    if (!target) return;
    BuildFixtures(c, target, shapes, placement);
    // Counted as built even when nothing could be built, so that bad content
    // warns once rather than every step.
    c.attachedBody_ = target;
    // On the collider's own static body there is no Rigidbody2D to report, and this stays null.
    c.attachedRigidbody_ = rb && target == rb->body_ ? rb : nullptr;
    if (c.attachedRigidbody_) c.attachedRigidbody_->massDirty_ = true;
    c.signature_ = sig;
    c.layer_ = layer;
}

void Physics2DSystem::BuildFixtures(Collider2D& c, b2Body* body,
                                    const std::vector<ColliderShape2D>& shapes,
                                    const Placement2D& placement) {
    Edited();
    b2FixtureDef def;
    // A value that is not finite falls back to 0.4 and a negative one is clamped to 0.
    def.friction = std::max(0.0f, FiniteOr(c.sharedMaterial.friction, 0.4f));
    def.restitution = std::max(0.0f, FiniteOr(c.sharedMaterial.bounciness, 0.0f));
    def.isSensor = c.isTrigger;
    // Triggers have density 0, so adding one to a body changes neither its mass nor its balance.
    def.density = c.isTrigger ? 0.0f : 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const ColliderShape2D& shape : shapes) {
        std::string problem;
        // Each part is built on its own: when one fails, its problem is logged and the remaining
        // parts still go in.
        if (!BuildFixtures2D(body, shape, placement, def, c.fixtures_, problem))
            Log::Warning(
                Concat(c.ToString(), ": ", problem, "; that part takes no part in physics"));
    }
    body->SetAwake(true);
}

// ---------------------------------------------------------------- joints

void Physics2DSystem::DropJoint(Joint2D& j) {
    if (j.joint_) {
        Edited();
        // Bodies held still by the joint may be asleep, and they have to wake to move once it is
        // gone.
        j.joint_->GetBodyA()->SetAwake(true);
        j.joint_->GetBodyB()->SetAwake(true);
        b2_->DestroyJoint(j.joint_);
    }
    j.joint_ = nullptr;
    j.builtBody_ = j.builtConnected_ = nullptr;
    j.signature_.clear();
}

// Keeps one Box2D joint in line with its component. It is rebuilt only when an end or a value in
// the signature changes, and dropped when either end is out of the simulation.
void Physics2DSystem::SyncJoint(Joint2D& j) {
    Rigidbody2D* own = j.GetComponent<Rigidbody2D>();
    b2Body* body = own && own->system_ == this ? own->body_ : nullptr;
    b2Body* connected = ground_;
    Rigidbody2D* other = j.connectedBody.Get();
    // A connected body that is named but not simulated gives null, not the ground, so the joint is
    // dropped instead of being pinned to the world.
    if (other) connected = other->system_ == this ? other->body_ : nullptr;
    if (body && body == connected) {
        if (!j.warnedSameBody_)
            Log::Warning(Concat(j.ToString(), ": a joint cannot connect a body to itself"));
        // Remembered so that a lasting mistake is logged once and not at every sync.
        j.warnedSameBody_ = true;
        body = nullptr;
    }
    if (!body || !connected) {
        DropJoint(j);
        return;
    }
    std::vector<float> sig = {j.anchor.x, j.anchor.y, j.enableCollision ? 1.0f : 0.0f,
                              j.autoConfigureConnectedAnchor ? 1.0f : 0.0f};
    // With automatic configuration the connected anchor is a result, written further down.
    // Including it would make the joint look changed by its own setup.
    if (!j.autoConfigureConnectedAnchor)
        sig.insert(sig.end(), {j.connectedAnchor.x, j.connectedAnchor.y});
    j.Settings(sig);
    if (j.joint_ && body == j.builtBody_ && connected == j.builtConnected_ && sig == j.signature_)
        return;
    DropJoint(j);
    Edited();

    Vector3 s = own->transform()->lossyScale();
    // Anchors are given in the object's scaled space, while Box2D bodies have no scale: anchor x 1
    // on an object scaled by 2 becomes 2.
    Joint2D::Frame frame{body, connected, {j.anchor.x * s.x, j.anchor.y * s.y}, {}};
    if (!IsFinite(frame.localAnchor)) frame.localAnchor = {};
    Vector3 cs =
        other && connected != ground_ ? other->transform()->lossyScale() : Vector3(1, 1, 1);
    if (j.autoConfigureConnectedAnchor) {
        // Takes the joint's own anchor to world space and into the connected body, so both anchors
        // meet at the current pose and the joint starts without a pull.
        b2Vec2 local = connected->GetLocalPoint(body->GetWorldPoint(ToB2(frame.localAnchor)));
        frame.localConnectedAnchor = FromB2(local);
        // Undoes the scale so that the component holds the value in its own units: 6 at scale 2 is
        // stored as 3. A scale of 0 cannot be undone, so the value stays as it is.
        auto unscale = [](float v, float k) { return k != 0 ? v / k : v; };
        j.connectedAnchor = {unscale(local.x, cs.x), unscale(local.y, cs.y)};
    } else {
        frame.localConnectedAnchor = {j.connectedAnchor.x * cs.x, j.connectedAnchor.y * cs.y};
        if (!IsFinite(frame.localConnectedAnchor)) frame.localConnectedAnchor = {};
    }
    j.joint_ = j.Create(*b2_, frame);
    // With no joint made, joint_ stays null and the next Sync tries again.
    if (!j.joint_) return;
    // SayGoodbye finds the component through this pointer when Box2D destroys the joint.
    j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
    j.builtBody_ = body;
    j.builtConnected_ = connected;
    // Settings read after Create, which may have configured some of them.
    j.signature_ = {j.anchor.x, j.anchor.y, j.enableCollision ? 1.0f : 0.0f,
                    j.autoConfigureConnectedAnchor ? 1.0f : 0.0f};
    if (!j.autoConfigureConnectedAnchor)
        j.signature_.insert(j.signature_.end(), {j.connectedAnchor.x, j.connectedAnchor.y});
    j.Settings(j.signature_);
    body->SetAwake(true);
    connected->SetAwake(true);
}

// ---------------------------------------------------------------- effectors

void Physics2DSystem::ApplyEffector(PointEffector2D& e) {
    if (!e.isActiveAndEnabled()) return;
    Edited();
    struct Target {
        b2Body* body;
        Collider2D* source;
        Collider2D* target;
    };
    std::vector<Target> targets;
    struct Query : b2QueryCallback {
        Physics2DSystem* system;
        PointEffector2D* effector;
        Collider2D* source;
        b2Fixture* fixture;
        std::vector<Target>* out;
        bool ReportFixture(b2Fixture* other) override {
            b2Body* body = other->GetBody();
            Collider2D* c = ColliderOf(other);
            // Only dynamic bodies respond to forces, and an effector does not push the body that
            // it sits on itself.
            if (!c || c == source || body->GetType() != b2_dynamicBody ||
                body == fixture->GetBody())
                return true;
            // The effector's own mask replaces the layer matrix when it is in use; individually
            // ignored pairs are respected in both cases.
            if (effector->useColliderMask ? !system->InMask(*c, effector->colliderMask)
                                          : !system->ShouldCollide(*source, *c))
                return true;
            if (system->GetIgnoreCollision(source, c)) return true;
            // The query matches enlarged boxes, so the true shapes are tested before the body
            // counts as touched.
            if (!b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0,
                               fixture->GetBody()->GetTransform(), body->GetTransform()))
                return true;
            // A body may be found through several of its fixtures or several source colliders.
            // Only the target is swapped for an older one; the source stays the one that found the
            // body first.
            for (Target& t : *out)
                if (t.body == body) {
                    // One push per body: the collider created first stands for it.
                    if (c->creationId() < t.target->creationId()) t.target = c;
                    return true;
                }
            out->push_back({body, source, c});
            return true;
        }
    } query;
    query.system = this;
    query.effector = &e;
    query.out = &targets;
    for (Collider2D* c : e.gameObject()->GetComponents<Collider2D>()) {
        if (!c->usedByEffector || c->system_ != this) continue;
        query.source = c;
        for (b2Fixture* f : c->fixtures_) {
            query.fixture = f;
            b2_->QueryAABB(&query, f->GetAABB(0));
        }
    }
    // The order in which the tree finds bodies can vary, and floating-point sums depend on order.
    // Sorting by creation id keeps the results repeatable.
    std::sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
        return a.target->creationId() < b.target->creationId();
    });
    // The collider's offset taken through its transform, used as its centre in world space.
    auto pointOf = [](Collider2D* c) {
        Vector3 p = c->transform()->TransformPoint(Vector3(c->offset));
        return b2Vec2(p.x, p.y);
    };
    for (const Target& t : targets) {
        // In the other mode the source is the centre of mass of the body that holds the collider;
        // the collider's own point serves when there is none.
        b2Vec2 from = e.forceSource == EffectorSelection2D::Collider ? pointOf(t.source)
                      : t.source->attachedBody_ ? t.source->attachedBody_->GetWorldCenter()
                                                : pointOf(t.source);
        b2Vec2 to = e.forceTarget == EffectorSelection2D::Collider ? pointOf(t.target)
                                                                   : t.body->GetWorldCenter();
        b2Vec2 d = to - from;
        float distance = d.Length();
        float scaled = distance * FiniteOr(e.distanceScale, 1.0f);
        float magnitude = FiniteOr(e.forceMagnitude, 0.0f);
        // A body at the source itself has no direction to be pushed in.
        if (distance > 1e-6f && magnitude != 0) {
            float strength = magnitude;
            // With magnitude 10, scale 1 and distance 2, this gives 5 and the squared mode below
            // gives 2.5. A scaled distance near 0 gives no force instead of an enormous one.
            if (e.forceMode == EffectorForceMode2D::InverseLinear)
                strength = std::fabs(scaled) > 1e-6f ? magnitude / scaled : 0;
            if (e.forceMode == EffectorForceMode2D::InverseSquared)
                strength = std::fabs(scaled) > 1e-6f ? magnitude / (scaled * scaled) : 0;
            // Dividing by the distance turns d into a unit direction. It points away from the
            // source, so a positive strength pushes and a negative one pulls.
            b2Vec2 force = (strength / distance) * d;
            // A force at the collider's point can also turn the body, while one at the centre of
            // mass only moves it.
            if (e.forceTarget == EffectorSelection2D::Collider)
                t.body->ApplyForce(force, to, true);
            else
                t.body->ApplyForceToCenter(force, true);
        }
        // Multiplying by the mass makes the slowing the same for light and heavy bodies; the
        // angular drag below does likewise with the inertia.
        float drag = std::max(0.0f, FiniteOr(e.drag, 0.0f));
        if (drag > 0)
            t.body->ApplyForceToCenter(-drag * t.body->GetMass() * t.body->GetLinearVelocity(),
                                       true);
        float angularDrag = std::max(0.0f, FiniteOr(e.angularDrag, 0.0f));
        if (angularDrag > 0)
            t.body->ApplyTorque(-angularDrag * t.body->GetInertia() * t.body->GetAngularVelocity(),
                                true);
    }
}

// ---------------------------------------------------------------- the step

void Physics2DSystem::Sync() {
    // A call made from within a running Sync returns at once, as the lists and flags are half
    // updated at that point.
    if (syncing_) return;
    syncing_ = true;
    if (refilterAll_) {
        refilterAll_ = false;
        Edited();
        for (b2Body* b = b2_->GetBodyList(); b; b = b->GetNext()) {
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
            b->SetAwake(true);
        }
    }
    if (!bodies_.empty()) {
        // Walks a copy, in storage kept from the last sync, so the loop does not rest on bodies_
        // staying unchanged and rarely allocates.
        std::vector<Rigidbody2D*> bodies = std::move(syncBodies_);
        bodies.assign(bodies_.begin(), bodies_.end());
        for (Rigidbody2D* rb : bodies) {
            // The simulated flag is compared with the presence of a b2Body, so switching it on or
            // off takes effect here.
            if (rb->simulated && !rb->body_)
                CreateBody(*rb);
            else if (!rb->simulated && rb->body_)
                DestroyBody(*rb);
            if (rb->body_) {
                ApplySettings(*rb);
                SyncBodyPose(*rb);
            }
        }
        syncBodies_ = std::move(bodies);
    }
    if (!colliders_.empty()) {
        if (g_physics2dFastPaths) {
            // Read once and handed to each check, which keeps the usual case of an unchanged
            // collider down to a few compares.
            uint64_t hierarchy = epochs::Hierarchy(), pose = epochs::Pose();
            for (Collider2D* c : colliders_) {
                if (SyncedAndUnchanged(*c, hierarchy, pose)) continue;
                SyncCollider(*c);
                RememberSynced(*c);
                // Read again after a full sync, which moves no transform, to be sure.
                hierarchy = epochs::Hierarchy();
                pose = epochs::Pose();
            }
        } else {
            SyncEveryCollider();
        }
    }
    // Colliders may have added or removed fixtures above, so masses are scaled only now, once per
    // changed body.
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_ && rb->massDirty_) ApplyMass(*rb);
    // Joints come last: they need the bodies to exist and to stand at their current poses when
    // anchors are worked out.
    for (Joint2D* j : joints_) SyncJoint(*j);
    syncing_ = false;
}

// The full path for every collider, without the shortcut. The results are still remembered, so
// switching the fast paths on later starts from valid records.
void Physics2DSystem::SyncEveryCollider() {
    for (Collider2D* c : colliders_) {
        SyncCollider(*c);
        RememberSynced(*c);
    }
}

void Physics2DSystem::OnFixedStepBegin() { Sync(); }

bool Physics2DSystem::SettledStatics() const {
    // Only colliders on static bodies of their own (and the ground): no body,
    // effector or joint, so no contact can exist or form (Box2D pairs two
    // static bodies never) and nothing is awake. After a full step that
    // followed our last change, Box2D has no moved proxy to pair and no new
    // fixture to look at, so a step would change nothing it keeps: island
    // flags are cleared anew by each step, a static body's sweep never
    // advances, and the rate of the last step scales only impulses, which
    // exist only in contacts and joints that were solved. The tracker, idle,
    // would end no pair and report none.
    return bodies_.empty() && effectors_.empty() && joints_.empty() && edits_ == editsAtStep_ &&
           b2_->GetJointCount() == 0 && b2_->GetContactCount() == 0 && tracker_->idle();
}

bool Physics2DSystem::NothingToStep() const {
    // Only the ground body, which is static and has no fixture: Box2D's step
    // moves nothing, makes no contact and keeps no impulse (what it does
    // note, the last step's rate, scales only the impulses of contacts and
    // joints that already exist, and none do); the tracker has no pair to
    // end and nothing left to deliver.
    return bodies_.empty() && colliders_.empty() && effectors_.empty() && joints_.empty() &&
           b2_->GetBodyCount() == 1 && b2_->GetJointCount() == 0 && b2_->GetContactCount() == 0 &&
           tracker_->idle();
}

void Physics2DSystem::OnPhysicsStep(float dt) {
    // A step without time does nothing, and pending moves stay pending. It also guards the
    // division by dt below.
    if (dt <= 0) return;
    if (g_physics2dFastPaths && (NothingToStep() || SettledStatics())) return;
    // Forces have to be in place before Step, which uses them up and then clears them.
    for (PointEffector2D* e : effectors_) ApplyEffector(*e);
    // MovePosition / MoveRotation: the velocity that reaches the target in this step.
    struct Saved {
        Rigidbody2D* rb;
        b2Vec2 velocity;
        float angularVelocity;
    };
    std::vector<Saved> moved;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_ || (!rb->moving_ && !rb->turning_)) continue;
        b2Body* b = rb->body_;
        Edited();
        // The velocities are saved because the ones set below serve this step alone.
        moved.push_back({rb, b->GetLinearVelocity(), b->GetAngularVelocity()});
        if (rb->moving_)
            b->SetLinearVelocity((1.0f / dt) * (ToB2(rb->moveTarget_) - b->GetPosition()));
        // With dt 0.02, a target 0.1 radians away needs 5 radians per second; the linear move
        // above is worked out in the same way.
        if (rb->turning_) b->SetAngularVelocity((rb->turnTarget_ - b->GetAngle()) / dt);
        b->SetAwake(true);
    }

    // The last two arguments are Box2D's velocity and position iterations; more of them stiffen
    // contacts and joints at a higher cost.
    b2_->Step(dt, 8, 3);
    // SettledStatics compares the two counts: a change made after this point makes them differ and
    // forces a real step.
    editsAtStep_ = edits_;

    for (const Saved& s : moved) {
        Rigidbody2D* rb = s.rb;
        b2Body* b = rb->body_;
        // Only kinematic bodies are put on the target. A dynamic one may have been stopped by an
        // obstacle on the way, and moving it would push it through.
        if (b->GetType() == b2_kinematicBody) {
            // Exactly on target, as asked.
            b2Vec2 p = rb->moving_ ? ToB2(rb->moveTarget_) : b->GetPosition();
            float a = rb->turning_ ? rb->turnTarget_ : b->GetAngle();
            b->SetTransform(p, a);
        }
        // Only the part that was replaced is restored, so a body that was just turned keeps the
        // linear velocity the solver gave it.
        if (rb->moving_) b->SetLinearVelocity(s.velocity);
        if (rb->turning_) b->SetAngularVelocity(s.angularVelocity);
        rb->moving_ = rb->turning_ = false;
    }
    // Done before contacts are gathered, so the transforms already show the new poses when
    // callbacks run.
    WriteBack();

    tracker_->Begin();
    for (b2Contact* c = b2_->GetContactList(); c; c = c->GetNext()) {
        // Box2D also lists contacts whose boxes overlap without the shapes touching; those are not
        // reported.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        // The filter is asked again, so a contact that Box2D still holds for a pair now ignored
        // does not reach the tracker.
        if (!a || !b || !ShouldCollide(*a, *b)) continue;
        // One sensor is enough to make the pair a trigger, and trigger pairs carry no contact
        // points.
        bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        std::vector<TouchPoint2D> points;
        if (!trigger) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            int count = c->GetManifold()->pointCount;
            auto it = listeners_->approach.find(c);
            for (int i = 0; i < count; ++i) {
                // By now the solver has removed most of the closing speed, so the value saved in
                // PreSolve is preferred; the current velocities serve when none was saved.
                b2Vec2 rv = it != listeners_->approach.end()
                                ? it->second
                                : c->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(
                                      wm.points[i]) -
                                      c->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(
                                          wm.points[i]);
                points.push_back(
                    {FromB2(wm.points[i]), FromB2(wm.normal), FromB2(rv), wm.separations[i]});
            }
        }
        tracker_->Add(a, a->attachedRigidbody_, b, b->attachedRigidbody_, trigger, points);
    }
    // Box2D makes no contact unless one of the two bodies is dynamic. This pass runs before
    // Finish, so whatever it adds belongs to the same round.
    CollectKinematicContacts(*b2_, *this, *tracker_);
    tracker_->Finish();
    // PreSolve keeps the first value per contact, so leftovers would hide the velocities of the
    // next step.
    listeners_->approach.clear();
}

// Carries simulated poses to the transforms. A body is skipped when neither it nor its transform
// has changed, so resting objects do not move the pose count and colliders keep their fast path.
void Physics2DSystem::WriteBack() {
    // Parents first. A body whose transform an ancestor's write-back just
    // moved is put back where the simulation has it: between the sync and
    // here nothing else moves transforms, and bodies follow the physics.
    if (bodies_.empty()) return;
    std::vector<std::pair<int, Rigidbody2D*>> order = std::move(writeBackOrder_);
    order.clear();
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_) order.push_back({Depth(rb->gameObject()), rb});
    // Most worlds list their bodies parents first already; a stable sort of
    // such a list leaves it as it is, so it is sorted only when it is not.
    auto byDepth = [](auto& a, auto& b) { return a.first < b.first; };
    if (!std::is_sorted(order.begin(), order.end(), byDepth))
        std::stable_sort(order.begin(), order.end(), byDepth);
    for (auto& [depth, rb] : order) {
        b2Body* b = rb->body_;
        Vector2 p = FromB2(b->GetPosition());
        float a = b->GetAngle();
        Transform* t = rb->transform();
        // Compared with the pose of the last write-back; a sleeping body compares equal.
        bool bodyMoved = p != rb->bodyPose_ || a != rb->bodyAngle_;
        if (!bodyMoved && PoseStillSeen(*rb)) continue;
        Pose2D now = PoseOf(*t);
        // The transform differs from what was last stored although this body did not write it, as
        // happens to a child when its parent has just been written.
        bool carried = now.position != rb->transformPose_ || now.angle != rb->transformAngle_;
        if (!bodyMoved && !carried) {
            SeenPose(*rb, now.finite);
            continue;
        }
        // Physics knows only the plane, so the object's own z is kept.
        t->set_position(Vector3(p.x, p.y, t->position().z));
        // Only the difference about z is applied, which preserves any tilt about x and y. A body
        // at 0.5 and a transform at 0.2 give a turn of 0.3 radians, about 17 degrees.
        if (a != now.angle)
            t->set_rotation(
                Quaternion::AngleAxis((a - now.angle) * Mathf::Rad2Deg, Vector3(0, 0, 1)) *
                t->rotation());
        rb->bodyPose_ = p;
        rb->bodyAngle_ = a;
        // The transform may round what it was given, so its pose is read back. Storing p and a
        // instead could look like a teleport at the next sync.
        Pose2D seen = PoseOf(*t);
        rb->transformPose_ = seen.position;
        rb->transformAngle_ = seen.angle;
        SeenPose(*rb, seen.finite);
    }
    writeBackOrder_ = std::move(order);
}

// Kept apart from the step, so callbacks run when Box2D is no longer stepping and the world can be
// changed again.
void Physics2DSystem::OnContactCallbacks() { tracker_->Deliver(); }

// The dispatcher is handed this system, since its queries belong to this world and not necessarily
// to the current one.
void Physics2DSystem::OnPointerEvents() { pointer_->Dispatch(*this); }

}  // namespace engine
