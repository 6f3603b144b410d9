#include "engine/physics2d/kinematic_contacts2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/contact_tracker2d.h"
#include "engine/physics2d/fast_paths2d.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {
namespace {

Rigidbody2D* RigidbodyOf(const b2Body* body) {
    return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

bool WantsFullContacts(const b2Body* body) {
    if (body->GetType() != b2_kinematicBody) return false;
    Rigidbody2D* rb = RigidbodyOf(body);
    return rb && rb->useFullKinematicContacts;
}

// The manifold of two shapes, its normal from the first to the second.
bool Collide(const b2Shape* sa, const b2Transform& xa, const b2Shape* sb, const b2Transform& xb,
             b2WorldManifold& out, int& count) {
    using T = b2Shape::Type;
    b2Manifold m;
    bool flipped = false;
    T ta = sa->GetType(), tb = sb->GetType();
    auto rank = [](T t) { return t == b2Shape::e_edge ? 2 : t == b2Shape::e_polygon ? 1 : 0; };
    // Box2D's functions take the "larger" kind first.
    if (rank(ta) < rank(tb)) {
        std::swap(sa, sb);
        std::swap(ta, tb);
        flipped = true;
    }
    const b2Transform& x1 = flipped ? xb : xa;
    const b2Transform& x2 = flipped ? xa : xb;
    if (ta == b2Shape::e_circle && tb == b2Shape::e_circle)
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), x1,
                         static_cast<const b2CircleShape*>(sb), x2);
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle)
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), x1,
                                  static_cast<const b2CircleShape*>(sb), x2);
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon)
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), x1,
                          static_cast<const b2PolygonShape*>(sb), x2);
    else if (ta == b2Shape::e_edge && tb == b2Shape::e_circle)
        b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(sa), x1,
                               static_cast<const b2CircleShape*>(sb), x2);
    else if (ta == b2Shape::e_edge && tb == b2Shape::e_polygon)
        b2CollideEdgeAndPolygon(&m, static_cast<const b2EdgeShape*>(sa), x1,
                                static_cast<const b2PolygonShape*>(sb), x2);
    else
        return false;  // edges never collide with edges
    if (m.pointCount <= 0) return false;
    out.Initialize(&m, x1, sa->m_radius, x2, sb->m_radius);
    if (flipped) out.normal = -out.normal;
    count = m.pointCount;
    return true;
}

// What a pass found, kept to be given again while nothing it read changed:
// each pair it weighed (the colliders and whether they may collide) and
// each pair it reported.
struct Weighed {
    const b2Fixture* fixture;
    const b2Fixture* other;
    Collider2D* a;
    Collider2D* b;
    bool collide;
};
struct Reported {
    Collider2D* a;
    Collider2D* b;
    bool trigger;
    std::vector<TouchPoint2D> points;
};
struct Pass {
    const b2World* world = nullptr;
    bool valid = false;
    // After a pass that found the world changed, the next few passes run in
    // full without describing it (more each time it keeps changing), so a
    // world that moves every step pays next to nothing for the check.
    int wait = 0, backoff = 0;
    // Everything the pass read of the bodies that are not dynamic, and of
    // which bodies are dynamic, in body-list order (see Describe).
    std::vector<uint32_t> state;
    std::vector<Weighed> weighed;
    std::vector<Reported> reported;
};

// What a pass reads, written out as words and compared whole with what the
// last one read; kept in its place when it differs.
class State {
  public:
    State(std::vector<uint32_t>& kept, std::vector<uint32_t>& scratch) : kept_(kept), words_(scratch) {}
    template <typename T>
    void Add(const T& value) {
        constexpr size_t bytes = sizeof(T);
        static_assert(bytes % sizeof(uint32_t) == 0);
        Words(&value, bytes / sizeof(uint32_t));
    }
    void Words(const void* data, size_t n) {
        if (size_ + n > words_.size()) words_.resize(std::max(2 * words_.size(), size_ + n + 64));
        std::memcpy(words_.data() + size_, data, n * sizeof(uint32_t));
        size_ += n;
    }
    // Whether the description is the kept one; it is kept from now on.
    bool Same() {
        if (size_ == kept_.size() && std::memcmp(words_.data(), kept_.data(), size_ * sizeof(uint32_t)) == 0)
            return true;
        kept_.assign(words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(size_));
        return false;
    }

  private:
    std::vector<uint32_t>& kept_;
    std::vector<uint32_t>& words_;
    size_t size_ = 0;
};

// Read into whole words with no padding, so that they compare as words.
struct BodyRead {
    const void* body;
    uint32_t type, enabled;
    b2Transform xf;
    b2Vec2 center, velocity;
    float angularVelocity;
    uint32_t fullContacts;
    const void* rigidbody;
};
struct FixtureRead {
    const void* fixture;
    const void* collider;
    const void* shape;
    uint32_t sensor, type;
    float radius;
    uint32_t count;
};
static_assert(sizeof(BodyRead) == 64 && sizeof(FixtureRead) == 40);

void DescribeShape(State& s, const b2Fixture* f) {
    const b2Shape* shape = f->GetShape();
    FixtureRead r{};
    r.fixture = f;
    r.collider = Physics2DSystem::ColliderOf(f);
    r.shape = shape;
    r.sensor = f->IsSensor() ? 1 : 0;
    r.type = static_cast<uint32_t>(shape->GetType());
    r.radius = shape->m_radius;
    switch (shape->GetType()) {
        case b2Shape::e_circle:
            s.Add(r);
            s.Add(static_cast<const b2CircleShape*>(shape)->m_p);
            break;
        case b2Shape::e_polygon: {
            const auto* poly = static_cast<const b2PolygonShape*>(shape);
            r.count = static_cast<uint32_t>(poly->m_count);
            s.Add(r);
            s.Words(poly->m_vertices, 2 * r.count);
            s.Words(poly->m_normals, 2 * r.count);
            break;
        }
        case b2Shape::e_edge: {
            const auto* edge = static_cast<const b2EdgeShape*>(shape);
            r.count = edge->m_oneSided ? 1 : 0;
            s.Add(r);
            const b2Vec2 v[4] = {edge->m_vertex0, edge->m_vertex1, edge->m_vertex2, edge->m_vertex3};
            s.Add(v);
            break;
        }
        case b2Shape::e_chain: {
            const auto* chain = static_cast<const b2ChainShape*>(shape);
            r.count = static_cast<uint32_t>(chain->m_count);
            s.Add(r);
            s.Words(chain->m_vertices, 2 * r.count);
            const b2Vec2 ends[2] = {chain->m_prevVertex, chain->m_nextVertex};
            s.Add(ends);
            break;
        }
        default:
            s.Add(r);
            break;
    }
}

// Whether any body could start a pass: one kinematic and enabled.
bool AnyQuerying(const b2World& world) {
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_kinematicBody && body->IsEnabled()) return true;
    return false;
}

// What a pass reads of each body: its type, and for one that is not dynamic
// its pose, centre, velocities, rigidbody and flag, and each fixture's
// sensor flag, collider and shape. Returns whether it is what was kept.
bool Describe(const b2World& world, std::vector<uint32_t>& kept) {
    static thread_local std::vector<uint32_t> scratch;
    State s(kept, scratch);
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        BodyRead r{};
        r.body = body;
        r.type = static_cast<uint32_t>(body->GetType());
        if (body->GetType() == b2_dynamicBody) {
            s.Add(r.body), s.Add(r.type);
            continue;
        }
        r.enabled = body->IsEnabled() ? 1 : 0;
        r.xf = body->GetTransform();
        r.center = body->GetWorldCenter();
        r.velocity = body->GetLinearVelocity();
        r.angularVelocity = body->GetAngularVelocity();
        const Rigidbody2D* rb = RigidbodyOf(body);
        r.rigidbody = rb;
        r.fullContacts = rb && rb->useFullKinematicContacts ? 1 : 0;
        s.Add(r);
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) DescribeShape(s, f);
        const uint32_t end = 0xffffffffu;  // the end of this body's fixtures
        s.Add(end);
    }
    return s.Same();
}

std::vector<Pass>& Passes() {
    static thread_local std::vector<Pass> passes;
    return passes;
}

// The kept pass of this world; a new one once a few worlds are kept.
Pass& PassOf(const b2World& world) {
    std::vector<Pass>& passes = Passes();
    for (Pass& p : passes)
        if (p.world == &world) return p;
    constexpr size_t kWorlds = 4;
    if (passes.size() >= kWorlds) passes.erase(passes.begin());
    passes.push_back(Pass{});
    passes.back().world = &world;
    return passes.back();
}

class Query : public b2QueryCallback {
  public:
    Query(const Physics2DSystem& system, ContactTracker2D& tracker,
          std::set<std::pair<const b2Fixture*, const b2Fixture*>>& done, Pass& pass)
        : system_(system), tracker_(tracker), done_(done), pass_(pass) {}
    b2Fixture* fixture = nullptr;
    int child = 0;
    bool record = false;  // what it weighs and reports, for the next pass

    bool ReportFixture(b2Fixture* other) override {
        b2Body* a = fixture->GetBody();
        b2Body* b = other->GetBody();
        if (a == b || b->GetType() == b2_dynamicBody) return true;  // Box2D reports those itself
        // Two kinematic bodies find each other twice; take the pair once.
        const b2Fixture* lo = std::min(fixture, other, std::less<const b2Fixture*>());
        const b2Fixture* hi = lo == fixture ? other : fixture;
        if (b->GetType() == b2_kinematicBody && done_.count({lo, hi})) return true;
        Collider2D* ca = Physics2DSystem::ColliderOf(fixture);
        Collider2D* cb = Physics2DSystem::ColliderOf(other);
        const bool collide = ca && cb && system_.ShouldCollide(*ca, *cb);
        if (record) pass_.weighed.push_back({fixture, other, ca, cb, collide});
        if (!collide) return true;
        bool trigger = fixture->IsSensor() || other->IsSensor();
        if (!trigger && !WantsFullContacts(a) && !WantsFullContacts(b)) return true;

        const b2Transform& xa = a->GetTransform();
        const b2Transform& xb = b->GetTransform();
        std::vector<TouchPoint2D> points;
        bool touching = false;
        for (int cbChild = 0; cbChild < other->GetShape()->GetChildCount(); ++cbChild) {
            if (trigger) {
                if (b2TestOverlap(fixture->GetShape(), child, other->GetShape(), cbChild, xa, xb))
                    touching = true;
                continue;
            }
            b2WorldManifold wm;
            int count = 0;
            if (!Collide(fixture->GetShape(), xa, other->GetShape(), xb, wm, count)) continue;
            touching = true;
            for (int i = 0; i < count; ++i) {
                b2Vec2 va = a->GetLinearVelocityFromWorldPoint(wm.points[i]);
                b2Vec2 vb = b->GetLinearVelocityFromWorldPoint(wm.points[i]);
                points.push_back({{wm.points[i].x, wm.points[i].y},
                                  {wm.normal.x, wm.normal.y},
                                  {vb.x - va.x, vb.y - va.y},
                                  wm.separations[i]});
            }
        }
        if (!touching) return true;
        done_.insert({lo, hi});
        tracker_.Add(ca, Physics2DSystem::AttachedBodyOf(*ca), cb,
                     Physics2DSystem::AttachedBodyOf(*cb), trigger, points);
        if (record) pass_.reported.push_back({ca, cb, trigger, std::move(points)});
        return true;
    }

  private:
    const Physics2DSystem& system_;
    ContactTracker2D& tracker_;
    std::set<std::pair<const b2Fixture*, const b2Fixture*>>& done_;
    Pass& pass_;
};

// A pass reports every pair whose shapes touch (Box2D's query finds each
// such pair, whatever else it finds), weighing each with ShouldCollide, so
// when nothing it reads of the bodies that are not dynamic changed and each
// pair it weighed weighs the same, a new pass would report what it did.
bool GiveAgain(const Pass& pass, const Physics2DSystem& system, ContactTracker2D& tracker) {
    for (const Weighed& w : pass.weighed) {
        Collider2D* a = Physics2DSystem::ColliderOf(w.fixture);
        Collider2D* b = Physics2DSystem::ColliderOf(w.other);
        if (a != w.a || b != w.b || (a && b && system.ShouldCollide(*a, *b)) != w.collide) return false;
    }
    for (const Reported& r : pass.reported)
        tracker.Add(r.a, Physics2DSystem::AttachedBodyOf(*r.a), r.b, Physics2DSystem::AttachedBodyOf(*r.b),
                    r.trigger, r.points);
    return true;
}

}  // namespace

void CollectKinematicContacts(b2World& world, const Physics2DSystem& system,
                              ContactTracker2D& tracker) {
    if (!AnyQuerying(world)) return;
    Pass& pass = PassOf(world);
    const bool describe = pass.wait == 0;
    if (describe) {
        const bool same = Describe(world, pass.state);
        if (g_physics2dFastPaths && pass.valid && same && GiveAgain(pass, system, tracker)) {
            pass.backoff = 0;
            return;
        }
        pass.backoff = std::min(2 * pass.backoff + 1, 63);
        pass.wait = pass.backoff;
        // Recorded over the description just taken.
        pass.valid = false;
        pass.weighed.clear();
        pass.reported.clear();
    } else {
        --pass.wait;  // the record stays that of the world last described
    }
    // Membership only: the pairs reach the tracker in body-list order and the
    // tracker orders them by creation id.
    std::set<std::pair<const b2Fixture*, const b2Fixture*>> done;
    Query query(system, tracker, done, pass);
    query.record = describe;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            query.fixture = f;
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                query.child = child;
                world.QueryAABB(&query, f->GetAABB(child));
            }
        }
    }
    if (describe) pass.valid = true;
}

}  // namespace engine
