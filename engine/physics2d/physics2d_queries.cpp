// The query side of Physics2DSystem: overlaps, ray casts and the 3D ray
// intersection used by pointer events. Every query syncs first, so it sees
// the transforms as they are now. Results are ordered by distance, ties by
// collider creation order; queries hit triggers, and report colliders they
// start inside.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics2d/box2d_convert.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d_system.h"

namespace engine {
namespace {

// Long enough for any level, short enough for Box2D's tree to stay exact.
constexpr float kLongestRay = 1.0e5f;

// One collider with the nearest distance found for it; Keep holds this to a single entry per
// collider however many fixtures match.
struct Found {
    Collider2D* collider;
    float distance;
};

// Box2D's tree reports fixtures in no useful order, and std::sort may swap equal items. The
// creation id breaks ties, so equal distances, such as the zeros of a point query, come out in the
// same order at each call.
void SortFound(std::vector<Found>& found) {
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->creationId() < b.collider->creationId();
    });
}

// Every fixture whose box meets `box`, once per collider.
class Gather : public b2QueryCallback {
  public:
    // The visitor runs for each fixture, so a collider built from several arrives several times;
    // callers merge those visits with Keep or their own list.
    explicit Gather(std::function<void(b2Fixture*, Collider2D*)> visit)
        : visit_(std::move(visit)) {}
    bool ReportFixture(b2Fixture* f) override {
        if (Collider2D* c = Physics2DSystem::ColliderOf(f)) visit_(f, c);
        // True tells Box2D to go on; false would end the query at the first fixture.
        return true;
    }

  private:
    std::function<void(b2Fixture*, Collider2D*)> visit_;
};

// Merges by linear search. If two parts of one collider lie at 3 and 1.5, the single entry ends at
// 1.5.
void Keep(std::vector<Found>& found, Collider2D* c, float distance) {
    for (Found& f : found)
        if (f.collider == c) {
            f.distance = std::min(f.distance, distance);
            return;
        }
    found.push_back({c, distance});
}

}  // namespace

std::vector<Collider2D*> Physics2DSystem::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    // A NaN or infinite point is turned away before it can reach the tree, and the answer is
    // empty.
    if (!IsFinite(point)) return out;
    Sync();
    std::vector<Found> found;
    Gather gather([&](b2Fixture* f, Collider2D* c) {
        // The tree compares enlarged boxes only, so TestPoint makes the exact decision.
        if (InMask(*c, layerMask) && f->TestPoint(ToB2(point))) Keep(found, c, 0.0f);
    });
    b2AABB box;
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    b2_->QueryAABB(&gather, box);
    SortFound(found);
    for (const Found& f : found) out.push_back(f.collider);
    return out;
}

// Finds colliders by exact shape overlap with the circle, then orders them by how far their
// nearest part lies from its centre. A non-finite centre or radius gives an empty list.
std::vector<Collider2D*> Physics2DSystem::OverlapCircleAll(Vector2 point, float radius,
                                                           int layerMask) {
    std::vector<Collider2D*> out;
    if (!IsFinite(point) || !std::isfinite(radius)) return out;
    // The sign of the radius is dropped: -2 searches the same area as 2.
    radius = std::fabs(radius);
    Sync();
    b2CircleShape circle;
    circle.m_p.SetZero();
    circle.m_radius = radius;
    b2Transform at(ToB2(point), b2Rot(0.0f));
    std::vector<Found> found;
    Gather gather([&](b2Fixture* f, Collider2D* c) {
        if (!InMask(*c, layerMask)) return;
        const b2Transform& xf = f->GetBody()->GetTransform();
        if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, at, xf)) return;
        // Distance from the centre to the shape; 0 when the centre is inside.
        b2DistanceInput in;
        in.proxyA.Set(&circle, 0);
        // Only the circle's centre counts for the ordering, so its radius is zeroed while the
        // other shape keeps its own. A round collider of radius 1 whose centre is 3 away is
        // recorded at 2, whatever the query radius.
        in.proxyA.m_radius = 0;
        in.proxyB.Set(f->GetShape(), 0);
        in.transformA = at;
        in.transformB = xf;
        in.useRadii = true;
        b2SimplexCache cache;
        // b2Distance reads the cache as a starting guess; a count of zero means there is none, and
        // the other fields stay unread.
        cache.count = 0;
        b2DistanceOutput d;
        b2Distance(&d, &cache, &in);
        Keep(found, c, f->TestPoint(ToB2(point)) ? 0.0f : d.distance);
    });
    b2AABB box;
    box.lowerBound = ToB2(point) - b2Vec2(radius, radius);
    box.upperBound = ToB2(point) + b2Vec2(radius, radius);
    b2_->QueryAABB(&gather, box);
    SortFound(found);
    for (const Found& f : found) out.push_back(f.collider);
    return out;
}

// Gathers the nearest hit per collider and returns the first by distance, then creation id. The
// direction is normalized, so (0, 5) with distance 10 reaches 10 units up, not 50. Unusable input
// returns the default RaycastHit2D.
RaycastHit2D Physics2DSystem::Raycast(Vector2 origin, Vector2 direction, float distance,
                                      int layerMask) {
    RaycastHit2D best;
    Vector2 dir = direction.normalized();
    if (!IsFinite(origin) || !IsFinite(dir) || dir == Vector2() || std::isnan(distance) ||
        distance < 0)
        return best;
    // An infinite distance becomes kLongestRay here, and the reported fraction is relative to this
    // shortened length.
    float length = std::min(distance, kLongestRay);
    Sync();
    struct Hit {
        Collider2D* collider;
        b2Vec2 point;
        b2Vec2 normal;
        float distance;
    };
    std::vector<Hit> hits;
    auto keep = [&hits](Collider2D* c, b2Vec2 p, b2Vec2 n, float d) {
        for (Hit& h : hits)
            if (h.collider == c) {
                if (d < h.distance) h = {c, p, n, d};
                return;
            }
        hits.push_back({c, p, n, d});
    };
    // Colliders the ray starts inside, at distance 0, facing back along the ray.
    Gather inside([&](b2Fixture* f, Collider2D* c) {
        if (InMask(*c, layerMask) && f->TestPoint(ToB2(origin)))
            keep(c, ToB2(origin), ToB2(-dir), 0.0f);
    });
    b2AABB box;
    box.lowerBound = ToB2(origin) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(origin) + b2Vec2(1e-4f, 1e-4f);
    b2_->QueryAABB(&inside, box);
    // Box2D needs a ray of some length. With distance 0 only the colliders around the origin are
    // reported.
    if (length > 0) {
        struct Cast : b2RayCastCallback {
            std::function<void(b2Fixture*, const b2Vec2&, const b2Vec2&, float)> hit;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n,
                                float fraction) override {
                hit(f, p, n, fraction);
                return 1.0f;  // all hits; the nearest is chosen below
            }
        } cast;
        // Box2D gives the hit as a part of the segment: 0.25 on a ray 20 long is stored as
        // distance 5.
        cast.hit = [&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) {
            Collider2D* c = ColliderOf(f);
            if (c && InMask(*c, layerMask)) keep(c, p, n, fraction * length);
        };
        b2_->RayCast(&cast, ToB2(origin), ToB2(origin + dir * length));
    }
    if (hits.empty()) return best;
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->creationId() < b.collider->creationId();
    });
    const Hit& h = hits.front();
    best.collider = h.collider;
    best.rigidbody = h.collider->attachedRigidbody_;
    best.transform = h.collider->transform();
    best.point = FromB2(h.point);
    best.normal = FromB2(h.normal);
    best.distance = h.distance;
    best.fraction = length > 0 ? h.distance / length : 0.0f;
    return best;
}

// Solves for where the ray crosses each collider's plane and tests that point against its
// fixtures. From z -10 with direction z 1, a collider at z 0 is crossed at t = 10. Here t counts
// in lengths of ray.direction.
std::vector<RaycastHit2D> Physics2DSystem::GetRayIntersectionAll(const Ray& ray, float distance,
                                                                 int layerMask) {
    std::vector<RaycastHit2D> out;
    Vector3 o = ray.origin, d = ray.direction;
    // A ray nearly parallel to the z planes has no usable crossing, and dividing by its z would
    // blow up.
    if (std::fabs(d.z) < 1e-6f || std::isnan(distance) || distance < 0) return out;
    Sync();
    for (Collider2D* c : colliders_) {
        if (c->fixtures_.empty() || !InMask(*c, layerMask)) continue;
        // Each collider lies in its own object's z plane.
        float t = (c->transform()->position().z - o.z) / d.z;
        // Written as a negation so that a NaN t is dropped too, along with planes behind the
        // origin.
        if (!(t >= 0) || t > distance) continue;
        b2Vec2 p(o.x + d.x * t, o.y + d.y * t);
        bool hit = false;
        for (b2Fixture* f : c->fixtures_) hit = hit || f->TestPoint(p);
        if (!hit) continue;
        RaycastHit2D h;
        h.collider = c;
        h.rigidbody = c->attachedRigidbody_;
        h.transform = c->transform();
        h.point = FromB2(p);
        h.normal = Vector2(-d.x, -d.y).normalized();
        h.distance = t;
        // With an infinite distance there is no length to take a part of, so the fraction stays 0.
        h.fraction = std::isfinite(distance) && distance > 0 ? t / distance : 0.0f;
        out.push_back(h);
    }
    // colliders_ is in creation order, so a stable sort keeps ties in it.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.distance < b.distance;
    });
    return out;
}

}  // namespace engine
