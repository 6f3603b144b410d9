#include "engine/physics2d/kinematic_contacts2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/contact_tracker2d.h"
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

class Query : public b2QueryCallback {
  public:
    Query(const Physics2DSystem& system, ContactTracker2D& tracker,
          std::set<std::pair<const b2Fixture*, const b2Fixture*>>& done)
        : system_(system), tracker_(tracker), done_(done) {}
    b2Fixture* fixture = nullptr;
    int child = 0;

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
        if (!ca || !cb || !system_.ShouldCollide(*ca, *cb)) return true;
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
        return true;
    }

  private:
    const Physics2DSystem& system_;
    ContactTracker2D& tracker_;
    std::set<std::pair<const b2Fixture*, const b2Fixture*>>& done_;
};

}  // namespace

void CollectKinematicContacts(b2World& world, const Physics2DSystem& system,
                              ContactTracker2D& tracker) {
    // Membership only: the pairs reach the tracker in body-list order and the
    // tracker orders them by creation id.
    std::set<std::pair<const b2Fixture*, const b2Fixture*>> done;
    Query query(system, tracker, done);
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
}

}  // namespace engine
