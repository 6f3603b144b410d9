/*
 * Keeps a Bullet simulation in step with the registered bodies, colliders and joints, and carries
 * the results back. Registration only records components; the Bullet objects are built in Sync,
 * which scans colliders, rebuilds changed bodies, then joints, and last moves poses. Step applies
 * pending forces, runs Bullet and gathers contacts, and WriteBack copies poses to the transforms.
 * A body has a solid object and, if needed, a trigger object, while a collider without a body gets
 * a static one. Each object's user pointer leads to its Proxy3D, and stamps and epochs let
 * unchanged transforms be skipped.
 */
#include "engine/physics3d/physics3d_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/bullet_shapes.h"
#include "engine/physics3d/character_joint.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/fast_paths.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

namespace {

// Collision contacts count from this gap, so that a resting body whose
// solver leaves it a hair above its support does not flicker in and out.
// Triggers need a real overlap.
constexpr float kTouchSlop = 0.01f;
// RebuildBody raises smaller masses to this, because Bullet takes a mass of 0 for an immovable
// body.
constexpr float kMinimumMass = 1e-7f;

int g_worlds = 0;

const Proxy3D* ProxyOf(const btCollisionObject* o) {
    return o ? static_cast<const Proxy3D*>(o->getUserPointer()) : nullptr;
}

// Pairs that can never report or respond are not even tracked.
class BroadphaseFilter3D : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Proxy3D* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Proxy3D* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (!a->owner && !b->owner) return false;  // two static colliders never meet
        return a->owner != b->owner;               // nor two parts of one body
    }
};

// Bullet keeps the contacts of a pair it skips; a pair that our rules reject
// (layers, kinds of bodies) must lose them, or they would read as touching.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    const Proxy3D* a =
        ProxyOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const Proxy3D* b =
        ProxyOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (!a || !b || a->world != b->world || !a->world->PairAllowed(*a, *b)) {
        // Destroying the algorithm also releases its contact manifolds. The pair itself stays, and
        // Bullet makes a new algorithm for it once it is allowed again.
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Per-collider layer filtering inside compound shapes.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* p0 = static_cast<const Proxy3D*>(s0->getUserPointer());
    const auto* p1 = static_cast<const Proxy3D*>(s1->getUserPointer());
    // Shapes without a proxy or with an index out of range are let through; GatherContacts checks
    // the layers of each contact once more.
    if (!p0 || !p1 || p0->world != p1->world) return true;
    int i0 = s0->getUserIndex(), i1 = s1->getUserIndex();
    if (i0 < 0 || i1 < 0 || i0 >= static_cast<int>(p0->layers.size()) ||
        i1 >= static_cast<int>(p1->layers.size()))
        return true;
    return p0->world->LayersCollide(p0->layers[static_cast<size_t>(i0)],
                                    p1->layers[static_cast<size_t>(i1)]);
}

// Only for the solid proxy of a body, whose object is a btRigidBody. Trigger and static proxies
// hold plain collision objects, for which this cast would be invalid.
btRigidBody* BodyOf(const Proxy3D* proxy) {
    return proxy ? static_cast<btRigidBody*>(proxy->object.get()) : nullptr;
}

// Counts the parents above an object, so a root is 0 and its grandchild 2. WriteBack sorts by it.
int Depth(const GameObject* g) {
    int d = 0;
    for (; g && g->parent(); g = g->parent()) ++d;
    return d;
}

}  // namespace

Physics3DWorld::Physics3DWorld(World& world) : owner(world) {
    // Bullet's default pools hold 4,096 contact manifolds and algorithms
    // (3.5 MB a world); a scene here has a few dozen bodies. Past the pools
    // Bullet allocates from the heap, with the same results.
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = 256;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    configuration = std::make_unique<btDefaultCollisionConfiguration>(sizes);
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    dispatcher->setNearCallback(&NearCallback);
    broadphase = std::make_unique<Broadphase3D>();
    filter = std::make_unique<BroadphaseFilter3D>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<DynamicsWorld3D>(
        dispatcher.get(), broadphase.get(), solver.get(), configuration.get(),
        [](const btCollisionObject* o) -> ObjectMemos* {
            auto* proxy = static_cast<Proxy3D*>(o->getUserPointer());
            return proxy ? &proxy->memos : nullptr;
        });
    dynamics->setGravity(ToBt(gravity));
    // Bullet's child-pair hooks are process-wide; they only read the proxies' own data.
    if (g_worlds++ == 0) {
        gCompoundChildShapePairCallback = &ChildPairAllowed;
        gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    }
}

// Joints go first because constraints refer to bodies, and bodies and statics leave the dynamics
// world before it is freed. The components may outlive this world, so their pointers into it are
// cleared.
Physics3DWorld::~Physics3DWorld() {
    for (CharacterJoint* j : joints) {
        DestroyJoint(*j);
        j->system_ = nullptr;
    }
    for (auto& record : bodies) {
        DestroyBodyObjects(*record);
        record->body->system_ = nullptr;
    }
    for (Collider* c : colliders) {
        DestroyStatic(*c);
        c->proxy_ = nullptr;
        c->attached_ = nullptr;
        c->system_ = nullptr;
    }
    contacts.Clear();
    dynamics.reset();
    if (--g_worlds == 0) {
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
}

// ---- registration ----

void Physics3DWorld::AddBody(Rigidbody& body) {
    // The record starts without a solid proxy, which makes the next Sync build it. Being held by
    // pointer, it keeps its address while the list grows, so bodyIndex and the joints' lookups can
    // point at it.
    auto record = std::make_unique<BodyRecord>();
    record->body = &body;
    bodyIndex[&body] = record.get();
    bodies.push_back(std::move(record));
    // Makes the next scan look for each collider's body again and voids the joints' kept lookups.
    ++bodiesVersion;
}

void Physics3DWorld::RemoveBody(Rigidbody& body) {
    BodyRecord* record = RecordOf(&body);
    if (!record) return;
    // Its colliders lose their body: their contacts end, and they come back
    // as static colliders (or under another body) at the next step.
    for (Collider* c : colliders)
        if (c->attached_ == &body) {
            contacts.ColliderRemoved(*c);
            c->attached_ = nullptr;
            c->dirty_ = true;
        }
    // Needs the record and its body, so it comes before both entries are erased.
    DestroyBodyObjects(*record);
    bodyIndex.erase(&body);
    ++bodiesVersion;
    bodies.erase(std::find_if(bodies.begin(), bodies.end(),
                              [&](const auto& r) { return r.get() == record; }));
}

void Physics3DWorld::AddCollider(Collider& collider) {
    // The id survives removal, so a collider that is removed and added again isn't warned about
    // twice.
    if (collider.id_ == 0) collider.id_ = nextColliderId++;
    collider.attached_ = nullptr;
    collider.proxy_ = nullptr;
    collider.dirty_ = true;
    colliders.push_back(&collider);
}

void Physics3DWorld::RemoveCollider(Collider& collider) {
    contacts.ColliderRemoved(collider);
    if (collider.proxy_ && collider.proxy_->owner) {
        // Out of the simulation at once; the body is rebuilt without it at the
        // next step. No transform is read here: this also runs in teardown.
        if (BodyRecord* record = RecordOf(collider.proxy_->owner)) {
            // Frees the proxies of the whole body, not just this collider's share. The other
            // members are left with a null proxy_ and are picked up again by the next scan.
            DestroyBodyObjects(*record);
            record->rebuild = true;
        }
    } else {
        DestroyStatic(collider);
    }
    collider.proxy_ = nullptr;
    collider.attached_ = nullptr;
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &collider), colliders.end());
}

void Physics3DWorld::AddJoint(CharacterJoint& joint) {
    joint.dirty_ = true;
    joints.push_back(&joint);
}

void Physics3DWorld::RemoveJoint(CharacterJoint& joint) {
    DestroyJoint(joint);
    joints.erase(std::remove(joints.begin(), joints.end(), &joint), joints.end());
}

BodyRecord* Physics3DWorld::RecordOf(const Rigidbody* body) {
    auto it = bodyIndex.find(body);
    return it == bodyIndex.end() ? nullptr : it->second;
}

BodyRecord* Physics3DWorld::RecordOf(const Rigidbody* body, CharacterJoint::BodyLookup& kept) {
    // The kept answer, null included, is good while the body is the same and no body was added or
    // removed. The version also guards against a new body at an old address.
    if (!g_physics3dFastPaths || kept.body != body || kept.bodiesVersion != bodiesVersion) {
        kept.body = body;
        kept.record = RecordOf(body);
        kept.bodiesVersion = bodiesVersion;
    }
    return kept.record;
}

Rigidbody* Physics3DWorld::FindBody(const Collider& collider) const {
    // Climbs from the collider's own object upwards and takes the nearest registered body. One
    // that isn't in bodyIndex is passed over, so its colliders go to a body higher up or become
    // static.
    for (const GameObject* g = collider.gameObject(); g; g = g->parent())
        for (const auto& c : g->components())
            // A type check first: this runs for every collider at every step.
            if (c->Type().IsA(Rigidbody::StaticType())) {
                auto* body = static_cast<Rigidbody*>(c.get());
                if (!body->destroyed() && bodyIndex.count(body)) return body;
            }
    return nullptr;
}

// ---- filtering ----

bool Physics3DWorld::PairAllowed(const Proxy3D& a, const Proxy3D& b) const {
    // A body keeps a solid proxy even when it has no solid colliders; such an object meets
    // nothing.
    if (a.members.empty() || b.members.empty()) return false;
    if (!a.owner && !b.owner) return false;
    if (a.owner && a.owner == b.owner) return false;
    // Contacts need a dynamic body; triggers need any body.
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    // One colliding pair of layers is enough to keep the objects' pair; the rest is sorted out per
    // child in ChildPairAllowed and per contact in GatherContacts. Members on layers 3 and 5
    // against layer 3, with 3-3 ignored but 5-3 not, still pass.
    for (int la : a.layers)
        for (int lb : b.layers)
            if (LayersCollide(la, lb)) return true;
    return false;
}

void Physics3DWorld::CleanPairs(btCollisionObject* object) {
    if (object && object->getBroadphaseHandle())
        broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(),
                                                                   dispatcher.get());
}

void Physics3DWorld::CleanAllPairs() {
    auto& objects = dynamics->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) CleanPairs(objects[i]);
}

// ---- building ----

std::unique_ptr<Proxy3D> Physics3DWorld::BuildProxy(const std::vector<Collider*>& members,
                                                    Rigidbody* body, bool trigger,
                                                    Vector3 bodyPosition, Quaternion bodyRotation) {
    auto proxy = std::make_unique<Proxy3D>();
    proxy->world = this;
    proxy->owner = body;
    proxy->dynamic = body && !body->isKinematic_;
    proxy->trigger = trigger;
    auto compound = std::make_unique<btCompoundShape>();
    // Member poses are stored relative to the body: with both unrotated, a body at (10, 0, 0) and
    // a collider at (12, 0, 0) give lp (2, 0, 0), and a shape center of (0, 1, 0) puts the child
    // at (2, 1, 0).
    Quaternion toBody = Quaternion::Inverse(bodyRotation);
    for (Collider* c : members) {
        Transform* t = c->transform();
        ColliderShape shape = c->Shape(t->lossyScale());
        std::unique_ptr<btCollisionShape> built =
            BuildBulletShape(shape, proxy->meshes, c->gameObject()->name());
        // An empty shape stands in for one that can't be built, so child numbers keep matching the
        // member lists.
        if (!built) built = std::make_unique<btEmptyShape>();
        Vector3 lp = toBody * (t->position() - bodyPosition);
        Quaternion lr = toBody * t->rotation();
        // The number of members so far equals the child's index in the compound; hits, contacts
        // and layer filtering use it to find the collider.
        int index = static_cast<int>(proxy->members.size());
        built->setUserPointer(proxy.get());
        built->setUserIndex(index);
        compound->addChildShape(ToBt(lp + lr * shape.center, lr), built.get());
        // A compound shape doesn't own its children, so the proxy keeps them alive.
        proxy->children.push_back(std::move(built));
        proxy->members.push_back(c);
        // Counts colliders on objects other than the body's own; at 0, SyncBodyPose can skip the
        // child poses.
        if (body && c->gameObject() != body->gameObject()) ++proxy->offsetMembers;
        proxy->layers.push_back(c->gameObject()->layer());
        proxy->localPositions.push_back(lp);
        proxy->localRotations.push_back(lr);
        proxy->centers.push_back(shape.center);
        proxy->memberStamps.push_back(PoseStamp::Now());
        c->proxy_ = proxy.get();
        c->layer_ = c->gameObject()->layer();
    }
    proxy->memberBodyPosition = bodyPosition;
    proxy->memberBodyRotation = bodyRotation;
    if (members.empty())
        proxy->rootShape = std::make_unique<btEmptyShape>();
    else
        proxy->rootShape = std::move(compound);
    return proxy;
}

void Physics3DWorld::RebuildBody(BodyRecord& record) {
    // Comes first because it saves the velocities of a dynamic body into the component, from where
    // they are set on the new one below.
    DestroyBodyObjects(record);
    Rigidbody& rb = *record.body;
    Transform* t = rb.transform();
    Vector3 position = t->position();
    Quaternion rotation = t->rotation();

    std::vector<Collider*> solids, triggers;
    for (Collider* c : colliders)
        if (c->attached_ == &rb) (c->isTrigger_ ? triggers : solids).push_back(c);

    // Built even without solids, since the body still needs an object to move, take forces and
    // carry joints.
    record.solid = BuildProxy(solids, &rb, false, position, rotation);
    bool kinematic = rb.isKinematic_;
    float mass = kinematic ? 0.0f : std::max(rb.mass_, kMinimumMass);
    btVector3 inertia(0, 0, 0);
    // Without a solid shape the inertia stays zero, which Bullet treats as a body that torque
    // doesn't turn.
    if (!kinematic && !solids.empty())
        record.solid->rootShape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, record.solid->rootShape.get(),
                                                  inertia);
    auto body = std::make_unique<btRigidBody>(info);
    btTransform pose = ToBt(position, rotation);
    body->setWorldTransform(pose);
    // Equal to the world pose, so that the rebuild itself isn't taken for a move.
    body->setInterpolationWorldTransform(pose);
    body->setUserPointer(record.solid.get());
    if (kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Kept from sleeping so that Bullet goes on deriving its velocity from its moves.
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (solids.empty())
        body->setCollisionFlags(body->getCollisionFlags() |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (!rb.useGravity_) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    auto c = rb.constraints_;
    // With FreezePositionY alone this is (1, 0, 1), so forces and impulses can't move the body
    // along y.
    body->setLinearFactor(
        btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                  HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                  HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body->setAngularFactor(
        btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                  HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                  HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    dynamics->addRigidBody(body.get(), 1, -1);
    // Set after adding, because addRigidBody gives the body the world's gravity unless its flag
    // forbids it.
    body->setGravity(rb.useGravity_ ? ToBt(gravity) : btVector3(0, 0, 0));
    if (!kinematic) {
        body->setLinearVelocity(ToBt(rb.velocity_));
        body->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    rb.body_ = body.get();
    record.solid->object = std::move(body);

    // Contact response is a flag of the whole object, so triggers need one of their own beside the
    // solid one. It is kinematic because SyncBodyPose places it by hand.
    if (!triggers.empty()) {
        record.triggers = BuildProxy(triggers, &rb, true, position, rotation);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(record.triggers->rootShape.get());
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setActivationState(DISABLE_DEACTIVATION);
        object->setWorldTransform(pose);
        object->setUserPointer(record.triggers.get());
        dynamics->addCollisionObject(object.get(), 1, -1);
        record.triggers->object = std::move(object);
    }
    // The new objects already stand at this pose, so the SyncBodyPose that follows finds no
    // transform change.
    record.synced = true;
    record.syncedPosition = position;
    record.syncedRotation = rotation;
    record.syncedStamp = PoseStamp::Now();
    record.rebuild = false;
    rb.dirty_ = false;
}

void Physics3DWorld::DestroyBodyObjects(BodyRecord& record) {
    Rigidbody& rb = *record.body;
    if (btRigidBody* body = BodyOf(record.solid.get())) {
        // A kinematic body's velocity is derived from its moves; it is not kept.
        if (record.solid->dynamic) {
            rb.velocity_ = FromBt(body->getLinearVelocity());
            rb.angularVelocity_ = FromBt(body->getAngularVelocity());
        }
        // Constraints must go before the body they refer to.
        DetachJointsOf(body);
        dynamics->removeRigidBody(body);
    }
    if (record.triggers && record.triggers->object)
        dynamics->removeCollisionObject(record.triggers->object.get());
    // A collider that the scan has just made static already points to its new proxy, so only
    // pointers to these two are cleared.
    for (Proxy3D* proxy : {record.solid.get(), record.triggers.get()})
        if (proxy)
            for (Collider* c : proxy->members)
                if (c->proxy_ == proxy) c->proxy_ = nullptr;
    record.solid.reset();
    record.triggers.reset();
    rb.body_ = nullptr;
}

void Physics3DWorld::BuildStatic(Collider& collider) {
    DestroyStatic(collider);
    Transform* t = collider.transform();
    Vector3 position = t->position();
    Quaternion rotation = t->rotation();
    auto proxy = std::make_unique<Proxy3D>();
    proxy->world = this;
    proxy->trigger = collider.isTrigger_;
    ColliderShape shape = collider.Shape(t->lossyScale());
    std::unique_ptr<btCollisionShape> built =
        BuildBulletShape(shape, proxy->meshes, collider.gameObject()->name());
    if (!built) built = std::make_unique<btEmptyShape>();
    built->setUserPointer(proxy.get());
    built->setUserIndex(0);
    proxy->members.push_back(&collider);
    proxy->layers.push_back(collider.gameObject()->layer());
    proxy->localPositions.push_back(Vector3::zero);
    proxy->localRotations.push_back(Quaternion::identity);
    proxy->centers.push_back(shape.center);
    // A static collider's shape isn't wrapped in a compound, so its center goes into the object's
    // pose through offset: (0, 1, 0) on an unrotated collider at (5, 0, 0) puts the object at (5,
    // 1, 0).
    proxy->offset = btTransform(btQuaternion::getIdentity(), ToBt(shape.center));
    proxy->syncedPosition = position;
    proxy->syncedRotation = rotation;
    proxy->syncedStamp = PoseStamp::Now();
    proxy->rootShape = std::move(built);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(proxy->rootShape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Asleep from the start, so Bullet skips its pairs with sleeping bodies.
    object->setActivationState(ISLAND_SLEEPING);
    object->setWorldTransform(ToBt(position, rotation) * proxy->offset);
    object->setUserPointer(proxy.get());
    dynamics->addCollisionObject(object.get(), 1, -1);
    proxy->object = std::move(object);
    collider.proxy_ = proxy.get();
    collider.layer_ = collider.gameObject()->layer();
    statics[&collider] = std::move(proxy);
}

void Physics3DWorld::DestroyStatic(const Collider& collider) {
    auto it = statics.find(&collider);
    if (it == statics.end()) return;
    if (it->second->object) dynamics->removeCollisionObject(it->second->object.get());
    statics.erase(it);
}

// ---- the step ----

void Physics3DWorld::ScanColliders() {
    // The climb to a body can give another answer only when the hierarchy or the set of bodies has
    // changed.
    const bool rescan =
        scannedHierarchy != epochs::Hierarchy() || scannedBodiesVersion != bodiesVersion;
    scannedHierarchy = epochs::Hierarchy();
    scannedBodiesVersion = bodiesVersion;
    for (Collider* c : colliders) {
        // A zero stamp marks a collider that hasn't been stamped yet, which needs its lookup even
        // when nothing else changed.
        if (rescan || !c->scaleStamp_.hierarchy) c->scannedBody_ = FindBody(*c);
        Rigidbody* want = c->scannedBody_;
        if (want && c->StaticOnly()) {
            // The set remembers ids, so the warning comes once per collider and not at every step.
            if (warnedStaticOnly.insert(c->id_).second)
                Log::Warning(Concat(c->gameObject()->name(), ": a ", c->Type().name,
                                    " cannot belong to a Rigidbody; it is left out"));
            if (c->proxy_ && !c->proxy_->owner) DestroyStatic(*c);
            // A null proxy_ makes the collider count as changed once no body is above it, and it
            // then becomes static.
            c->proxy_ = nullptr;
            c->attached_ = nullptr;
            continue;
        }
        Transform* t = c->transform();
        if (!c->scaleStamp_.Holds(t)) {
            c->scannedScale_ = t->lossyScale();
            c->scaleStamp_ = PoseStamp::Now();
        }
        // Notes at which pose count the stamp was found to hold; ScanShowsUnmoved uses it to spare
        // static colliders a second check.
        c->chainSeenAt_ = epochs::Pose();
        Vector3 scale = c->scannedScale_;
        // Scale is compared because it is built into the shape, so a new scale needs a new shape.
        // A missing proxy_ covers new colliders and members of a body whose objects were torn
        // down.
        bool changed =
            c->dirty_ || want != c->attached_ || !(scale == c->builtScale_) || !c->proxy_;
        if (changed) {
            if (c->attached_) {
                if (BodyRecord* old = RecordOf(c->attached_)) old->rebuild = true;
            } else {
                DestroyStatic(*c);
                c->proxy_ = nullptr;
            }
            c->attached_ = want;
            c->dirty_ = false;
            c->builtScale_ = scale;
            // FindBody returns registered bodies only, so there is a record to mark; Sync rebuilds
            // it right after the scan.
            if (want)
                RecordOf(want)->rebuild = true;
            else
                BuildStatic(*c);
            continue;
        }
        int layer = c->gameObject()->layer();
        // A layer change needs no new shape: the proxy's copy is updated and the pairs are
        // cleaned, so the next step filters them afresh.
        if (layer != c->layer_) {
            c->layer_ = layer;
            Proxy3D* p = c->proxy_;
            auto at = std::find(p->members.begin(), p->members.end(), c);
            if (at != p->members.end())
                p->layers[static_cast<size_t>(at - p->members.begin())] = layer;
            CleanPairs(p->object.get());
        }
    }
}

void Physics3DWorld::Sync() {
    // The order matters: the scan marks bodies for rebuilding, joints need the finished bodies,
    // and poses are moved on objects that are already current.
    ScanColliders();
    for (auto& record : bodies)
        if (record->rebuild || record->body->dirty_ || !record->solid) RebuildBody(*record);
    for (CharacterJoint* j : joints) {
        BodyRecord* ra = RecordOf(j->GetComponent<Rigidbody>(), j->lookupA_);
        BodyRecord* rbRecord = RecordOf(j->connectedBody.Get(), j->lookupB_);
        btRigidBody* ba = ra ? BodyOf(ra->solid.get()) : nullptr;
        btRigidBody* bb = rbRecord ? BodyOf(rbRecord->solid.get()) : nullptr;
        // A rebuilt body has already detached its joints, so constraint_ is null here and they are
        // formed again on the new object.
        if (j->dirty_ || !j->constraint_ || j->builtA_ != ba || j->builtB_ != bb) RebuildJoint(*j);
    }
    for (auto& record : bodies) SyncBodyPose(*record);
    for (Collider* c : colliders)
        if (c->proxy_ && !c->proxy_->owner) SyncStaticPose(*c, *c->proxy_);
}

void Physics3DWorld::SyncBodyPose(BodyRecord& record) {
    btRigidBody* body = BodyOf(record.solid.get());
    if (!body) return;
    Rigidbody& rb = *record.body;
    Transform* t = rb.transform();
    // An unwritten transform is where it was synced (or written back) last.
    Vector3 p = record.syncedPosition;
    Quaternion q = record.syncedRotation;
    // Position and rotation are read only when the stamp no longer holds; a write that left the
    // same pose is then caught by the exact comparison below.
    if (!record.syncedStamp.Holds(t)) {
        p = t->position();
        q = t->rotation();
        record.syncedStamp = PoseStamp::Now();
    }
    bool moved = !(p == record.syncedPosition) || !(q == record.syncedRotation);
    btTransform pose = body->getWorldTransform();
    if (moved) {
        pose = ToBt(p, q);
        record.syncedPosition = p;
        record.syncedRotation = q;
    }
    if (rb.hasMovePosition_) pose.setOrigin(ToBt(rb.movePosition_));
    if (rb.hasMoveRotation_) pose.setRotation(ToBt(rb.moveRotation_));
    if (moved || rb.hasMovePosition_ || rb.hasMoveRotation_) {
        body->setWorldTransform(pose);
        // A kinematic body keeps its previous pose for interpolation, so the
        // step derives the velocity of the move and pushes what it meets.
        if (record.solid->dynamic) {
            // A dynamic body jumps instead, and is woken so that it reacts at its new place.
            body->setInterpolationWorldTransform(pose);
            body->activate(true);
        }
        if (body->getBroadphaseHandle()) dynamics->UpdateAabb(body);
    }
    // Compared by pose rather than by `moved`, because the simulation moves the solid object
    // between syncs while the trigger one stays behind.
    if (record.triggers && record.triggers->object &&
        !(record.triggers->object->getWorldTransform() == pose)) {
        record.triggers->object->setWorldTransform(pose);
        if (record.triggers->object->getBroadphaseHandle())
            dynamics->UpdateAabb(record.triggers->object.get());
    }
    // Members on the body's own object follow it as they are.
    if (g_physics3dFastPaths && record.solid->offsetMembers == 0 &&
        (!record.triggers || record.triggers->offsetMembers == 0))
        return;
    Vector3 bodyPosition = FromBt(pose.getOrigin());
    Quaternion bodyRotation = FromBt(pose.getRotation());
    if (moved) {
        bodyPosition = p;
        bodyRotation = q;
    }
    SyncChildPoses(*record.solid, bodyPosition, bodyRotation);
    if (record.triggers) SyncChildPoses(*record.triggers, bodyPosition, bodyRotation);
}

void Physics3DWorld::SyncChildPoses(Proxy3D& proxy, Vector3 bodyPosition, Quaternion bodyRotation) {
    // A body's proxy holds a compound shape, or an empty one when it has no members.
    if (!proxy.owner || proxy.rootShape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return;
    auto* compound = static_cast<btCompoundShape*>(proxy.rootShape.get());
    Quaternion toBody = Quaternion::Inverse(bodyRotation);
    // The local poses can be kept unread only if neither the body nor the member's chain has
    // moved; a body that moved alone shifts them.
    const bool sameBodyPose =
        bodyPosition == proxy.memberBodyPosition && bodyRotation == proxy.memberBodyRotation;
    proxy.memberBodyPosition = bodyPosition;
    proxy.memberBodyRotation = bodyRotation;
    bool changed = false;
    for (size_t i = 0; i < proxy.members.size(); ++i) {
        Collider* c = proxy.members[i];
        if (c->gameObject() == proxy.owner->gameObject()) continue;
        Transform* t = c->transform();
        if (sameBodyPose && proxy.memberStamps[i].Holds(t)) continue;
        proxy.memberStamps[i] = PoseStamp::Now();
        Vector3 lp = toBody * (t->position() - bodyPosition);
        Quaternion lr = toBody * t->rotation();
        // Recomputing from world poses leaves rounding noise; without this tolerance the noise
        // could drop the contacts below whenever the body moves.
        if (Vector3::Distance(lp, proxy.localPositions[i]) < 1e-5f &&
            Quaternion::Angle(lr, proxy.localRotations[i]) < 1e-3f)
            continue;
        proxy.localPositions[i] = lp;
        proxy.localRotations[i] = lr;
        compound->updateChildTransform(static_cast<int>(i), ToBt(lp + lr * proxy.centers[i], lr),
                                       false);
        changed = true;
    }
    if (changed) {
        compound->recalculateLocalAabb();
        proxy.memos.ShapeChanged();
        // Cached contacts were found with the old child poses, so they are dropped and found
        // again.
        CleanPairs(proxy.object.get());
    }
}

// Whether `stamp` holds for the collider's transform, from what this step's
// scan found: the chain unmoved since scaleStamp_ as of a pose count that
// still stands (a hierarchy change moves it too), so a stamp of the same
// hierarchy taken no earlier holds as well.
bool Physics3DWorld::ScanShowsUnmoved(const Collider& collider, const PoseStamp& stamp) {
    // With chainSeenAt_ at the current count 50 and scaleStamp_ at pose 40 in the same hierarchy,
    // a stamp of pose 42 holds, while one of pose 38 may predate a move and goes to the full
    // check.
    return g_physics3dFastPaths && collider.chainSeenAt_ == epochs::Pose() &&
           stamp.hierarchy != 0 && stamp.hierarchy == collider.scaleStamp_.hierarchy &&
           stamp.pose >= collider.scaleStamp_.pose;
}

void Physics3DWorld::SyncStaticPose(Collider& collider, Proxy3D& proxy) {
    if (ScanShowsUnmoved(collider, proxy.syncedStamp)) return;
    Transform* t = collider.transform();
    if (proxy.syncedStamp.Holds(t)) return;
    proxy.syncedStamp = PoseStamp::Now();
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    if (p == proxy.syncedPosition && q == proxy.syncedRotation) return;
    proxy.syncedPosition = p;
    proxy.syncedRotation = q;
    proxy.object->setWorldTransform(ToBt(p, q) * proxy.offset);
    if (proxy.object->getBroadphaseHandle()) dynamics->UpdateAabb(proxy.object.get());
}

void Physics3DWorld::ApplyForces(BodyRecord& record, float dt) {
    Rigidbody& rb = *record.body;
    btRigidBody* body = BodyOf(record.solid.get());
    if (body && record.solid->dynamic) {
        // The linear factor keeps frozen axes out of the change, and the change is added before
        // the drag, so drag acts on it too.
        btVector3 v =
            body->getLinearVelocity() + ToBt(rb.pendingVelocityChange_) * body->getLinearFactor();
        // Both velocities are slowed by the same rule: with drag 2 and dt 0.02 the factor is 1 /
        // 1.04, so 10 becomes about 9.62. A large drag brings it near 0 but doesn't reverse the
        // motion.
        btVector3 w = body->getAngularVelocity();
        // Drag as a per-step factor 1 / (1 + drag * dt).
        v *= 1.0f / (1.0f + rb.drag_ * dt);
        w *= 1.0f / (1.0f + rb.angularDrag_ * dt);
        body->setLinearVelocity(v);
        body->setAngularVelocity(w);
        // Forces go in after the drag and are integrated by Bullet during the step, together with
        // gravity.
        if (!(rb.pendingForce_ == Vector3::zero)) body->applyCentralForce(ToBt(rb.pendingForce_));
        // Setting a velocity doesn't wake a sleeping body, so the push would be lost without this.
        if (!(rb.pendingForce_ == Vector3::zero) || !(rb.pendingVelocityChange_ == Vector3::zero))
            body->activate(true);
        // The velocity before the solver changes it, which contacts get through StepVelocityOf.
        record.stepVelocity = FromBt(v);
    }
    // Cleared for kinematic bodies too, so forces given to one don't pile up until it turns
    // dynamic.
    rb.pendingForce_ = Vector3::zero;
    rb.pendingVelocityChange_ = Vector3::zero;
}

void Physics3DWorld::Step(float dt) {
    for (auto& record : bodies) ApplyForces(*record, dt);
    // With 0 substeps Bullet advances once by exactly dt instead of dividing it into its own fixed
    // steps.
    dynamics->stepSimulation(dt, 0);
    // Bullet derives a kinematic body's velocity inside the step, so it can be read only now.
    for (auto& record : bodies)
        if (record->solid && !record->solid->dynamic)
            record->stepVelocity = FromBt(BodyOf(record->solid.get())->getLinearVelocity());
    GatherContacts();
    contacts.EndStep();
}

Vector3 Physics3DWorld::StepVelocityOf(const Proxy3D& proxy) {
    if (!proxy.owner) return Vector3::zero;
    BodyRecord* record = RecordOf(proxy.owner);
    return record ? record->stepVelocity : Vector3::zero;
}

void Physics3DWorld::GatherContacts() {
    int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const Proxy3D* a = ProxyOf(m->getBody0());
        const Proxy3D* b = ProxyOf(m->getBody1());
        if (!a || !b) continue;
        bool trigger = a->trigger || b->trigger;
        // At a gap of 0.005 a collision contact counts and a trigger contact doesn't.
        float limit = trigger ? 0.0f : kTouchSlop;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > limit) continue;
            Collider* ca = a->Member(pt.m_index0);
            Collider* cb = b->Member(pt.m_index1);
            if (!ca || !cb || !LayersCollide(ca->layer_, cb->layer_)) continue;
            Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            contacts.AddPoint(ca, cb, trigger, point, FromBt(pt.m_normalWorldOnB), pt.getDistance(),
                              StepVelocityOf(*a), StepVelocityOf(*b));
        }
    }
}

void Physics3DWorld::WriteBack() {
    using Item = WriteItem;
    std::vector<Item>& items = writeItems;
    items.clear();
    const uint64_t hierarchy = epochs::Hierarchy();
    for (auto& record : bodies) {
        btRigidBody* body = BodyOf(record->solid.get());
        if (!body) continue;
        Rigidbody& rb = *record->body;
        // Sleeping bodies and kinematic ones without a requested move have no new pose from the
        // step, so their transforms are left alone.
        bool write = record->solid->dynamic ? body->isActive()
                                            : (rb.hasMovePosition_ || rb.hasMoveRotation_);
        if (!write) continue;
        if (!g_physics3dFastPaths || record->depthHierarchy != hierarchy) {
            record->depth = Depth(rb.gameObject());
            record->depthHierarchy = hierarchy;
        }
        items.push_back({record->depth, record.get()});
    }
    // Parents first, so that a child body's pose is not moved again by its parent's.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& x, const Item& y) { return x.depth < y.depth; });
    for (const Item& item : items) {
        Rigidbody& rb = *item.record->body;
        const btTransform& pose = rb.body_->getWorldTransform();
        Transform* t = rb.transform();
        t->set_position(FromBt(pose.getOrigin()));
        // The requested rotation is written as given, which spares a kinematic body the round trip
        // through Bullet's matrix.
        t->set_rotation(rb.hasMoveRotation_ && !item.record->solid->dynamic
                            ? rb.moveRotation_
                            : FromBt(pose.getRotation()));
    }
    for (const Item& item : items) {
        // Read back rather than copied from Bullet, because storing a pose in the transform may
        // round it and SyncBodyPose compares exactly; the difference would look like a move made
        // from outside and reset the body's pose.
        Transform* t = item.record->body->transform();
        item.record->syncedPosition = t->position();
        item.record->syncedRotation = t->rotation();
        item.record->syncedStamp = PoseStamp::Now();
    }
    // Cleared for all bodies, written or not: a move request lasts one step.
    for (auto& record : bodies) {
        record->body->hasMovePosition_ = false;
        record->body->hasMoveRotation_ = false;
    }
}

}  // namespace engine
