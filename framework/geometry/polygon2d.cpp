/*
 * Answers containment, distance, ray and overlap questions for polygons given as vertex lists, and
 * computes pushes that bring points back inside bounds. Nearly everything rests on a few
 * primitives: the side of an edge, the nearest point on a segment, and the projection onto an
 * axis. The convex tests expect clockwise vertices, as MakeInto produces, because the side of an
 * edge tells inside from outside. Rays are used in x and y only.
 */
#include "framework/geometry/polygon2d.h"

#include <cmath>

namespace UniGeometry {

namespace {
// Positive when b points counterclockwise from a, negative when clockwise, zero when parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
// The mean of the vertices, not the centre of area; an empty list gives (0, 0) and avoids dividing
// by zero.
Vector2 Centre(const std::vector<Vector2>& v) {
    Vector2 c{0, 0};
    for (Vector2 p : v) c = c + p;
    return v.empty() ? c : c / static_cast<float>(v.size());
}
}  // namespace

// Ignores its argument: any primitive yields the unit square, listed clockwise from the bottom
// left.
void Polygon2D::MakeInto(EPolygonPrimitive) { vertices = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}; }

Vector2 Polygon2D::ComputeMin() const {
    if (vertices.empty()) return {0, 0};
    // Seeding with a real vertex keeps zero out of the result when all coordinates are positive.
    Vector2 m = vertices[0];
    for (Vector2 v : vertices) m = {std::fmin(m.x, v.x), std::fmin(m.y, v.y)};
    return m;
}

Vector2 Polygon2D::ComputeMax() const {
    if (vertices.empty()) return {0, 0};
    Vector2 m = vertices[0];
    for (Vector2 v : vertices) m = {std::fmax(m.x, v.x), std::fmax(m.y, v.y)};
    return m;
}

// True strictly to the left of a towards b: with a=(0, 0) and b=(1, 0), the point (0, 1) passes
// and (0, 0) does not. A positive tolerance also accepts points that close to the segment.
bool Polygon2D::IsInHalfSpace(Vector2 a, Vector2 b, Vector2 p, float tolerance) {
    if (Cross(b - a, p - a) > 0) return true;
    return tolerance > 0 && DistancePointToSegment(a, b, p) <= tolerance;
}

// Walks each edge backwards, which puts the inside of a clockwise polygon on the left. The modulo
// closes the loop with the edge between last and first vertex. With no vertices nothing can fail,
// so the result is true.
bool Polygon2D::ContainsAsConvex(Vector2 p, float tolerance) const {
    size_t n = vertices.size();
    for (size_t i = 1; i <= n; ++i)
        if (!IsInHalfSpace(vertices[i % n], vertices[i - 1], p, tolerance)) return false;
    return true;
}

// Returns the vector from p to the nearest point of the segment. For a=(0, 0), b=(4, 0), p=(1, 3),
// u is 4/16 = 0.25, the nearest point is (1, 0) and the result is (0, -3).
Vector2 Polygon2D::DistanceVectorPointToSegment(Vector2 a, Vector2 b, Vector2 p) {
    Vector2 s = b - a;
    float len2 = s.sqrMagnitude();
    // Both ends coincide, and the division below would be by zero.
    if (len2 == 0) return a - p;
    float u = Vector2::Dot(p - a, s) / len2;
    if (u < 0) return a - p;
    if (u > 1) return b - p;
    return a + s * u - p;
}

float Polygon2D::DistancePointToSegment(Vector2 a, Vector2 b, Vector2 p, Vector2* out) {
    Vector2 d = DistanceVectorPointToSegment(a, b, p);
    if (out) *out = d;
    return d.magnitude();
}

float Polygon2D::DistancePointToConvexBounds(Vector2 p, const std::vector<Vector2>& v, Vector2& out) {
    float best = kMaxFloat;
    out = {0, 0};
    bool any = false;
    for (size_t i = 0; i < v.size(); ++i) {
        Vector2 a = v[i], b = v[(i + 1) % v.size()];
        // Edges run forwards here, so the left side is outside a clockwise polygon. Edges that p
        // is not beyond are skipped; if that is all of them, p is inside or on the outline and the
        // distance is 0.
        if (!IsInHalfSpace(a, b, p, 0)) continue;
        Vector2 d;
        float dist = DistancePointToSegment(a, b, p, &d);
        if (dist < best) {
            best = dist;
            out = d;
            any = true;
        }
    }
    return any ? best : 0;
}

float Polygon2D::DistancePointToPolygon(Vector2 p, Vector2* out) const {
    Vector2 d;
    float dist = DistancePointToConvexBounds(p, vertices, d);
    if (out) *out = d;
    return dist;
}

// Solves for t along the ray, in units of its direction's length, and s along the segment from 0
// to 1. Both ends count, so a ray through a shared vertex hits both edges.
bool Polygon2D::RayIntersectsSegment(const engine::Ray& ray, Vector2 p0, Vector2 p1, float& t, float tmax) {
    Vector2 n = RightPerp(p1 - p0);
    Vector2 dir{ray.direction.x, ray.direction.y}, origin{ray.origin.x, ray.origin.y};
    float d = Vector2::Dot(dir, n);
    // A parallel ray is a miss, even when it runs along the segment, as d is the divisor below.
    if (std::fabs(d) <= std::numeric_limits<float>::min()) {
        t = kMaxFloat;
        return false;
    }
    Vector2 w = p0 - origin;
    t = Vector2::Dot(n, w) / d;
    float s = Vector2::Dot(RightPerp(dir), w) / d;
    return t >= 0 && t <= tmax && s >= 0 && s <= 1;
}

bool Polygon2D::Cast(const engine::Ray& ray, float& t, Vector2& point, Vector2& normal, float tmax, bool perimeter) const {
    t = kMaxFloat;
    point = {ray.origin.x, ray.origin.y};
    normal = {ray.direction.x, ray.direction.y};
    int crossings = 0;
    size_t n = vertices.size();
    // j trails i and starts at the last vertex, so the closing edge comes first. With no vertices
    // j wraps around, but the loop never runs.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float d;
        if (!RayIntersectsSegment(ray, vertices[j], vertices[i], d)) continue;
        // Skips hits at distance 0, so a ray starting on the outline does not report its own
        // start.
        if (perimeter && !(d > 0)) continue;
        if (!perimeter) ++crossings;
        if (d <= tmax && d < t) {
            if (perimeter) ++crossings;
            t = d;
            point = Vector2{ray.origin.x, ray.origin.y} + Vector2{ray.direction.x, ray.direction.y} * d;
            normal = RightPerp(vertices[j] - vertices[i]).normalized();
        }
    }
    // A ray from outside a convex polygon crosses the outline twice, one from inside once, so the
    // even count rejects inside starts. Perimeter mode accepts either.
    return perimeter ? crossings > 0 : crossings > 0 && crossings % 2 == 0;
}

bool Polygon2D::Raycast(const engine::Ray& ray, float& t, Vector2& point, Vector2& normal, float tmax) const {
    return Cast(ray, t, point, normal, tmax, false);
}

bool Polygon2D::RaycastPerimeter(const engine::Ray& ray, float& t, Vector2& point, Vector2& normal, float tmax) const {
    return Cast(ray, t, point, normal, tmax, true);
}

void Polygon2D::ProjectPolygon(Vector2 axis, const std::vector<Vector2>& v, float& min, float& max) {
    min = max = v.empty() ? 0 : Vector2::Dot(axis, v[0]);
    for (Vector2 p : v) {
        float d = Vector2::Dot(axis, p);
        min = std::fmin(min, d);
        max = std::fmax(max, d);
    }
}

// Separating axis test: convex polygons are apart if their projections leave a gap on some edge's
// perpendicular. Intersect describes the current positions, WillIntersect the path of a along
// velocity.
Polygon2D::PolygonCollisionResult Polygon2D::PolygonCollision(const std::vector<Vector2>& a,
                                                              const std::vector<Vector2>& b, Vector2 velocity) {
    PolygonCollisionResult r{true, true, {0, 0}};
    float minDistance = std::numeric_limits<float>::infinity();
    Vector2 translationAxis{0, 0};
    size_t na = a.size(), nb = b.size();
    for (size_t e = 0; e < na + nb; ++e) {
        // One index runs over the edges of a, then b: with 4 and 3 vertices, e=5 is the edge from
        // b[1] to b[2].
        Vector2 edge = e < na ? a[(e + 1) % na] - a[e] : b[(e - na + 1) % nb] - b[e - na];
        Vector2 axis = Vector2{-edge.y, edge.x}.normalized();
        float minA, maxA, minB, maxB;
        ProjectPolygon(axis, a, minA, maxA);
        ProjectPolygon(axis, b, minB, maxB);
        if (IntervalDistance(minA, maxA, minB, maxB) > 0) r.Intersect = false;
        float p = Vector2::Dot(axis, velocity);
        // Stretches a's interval over the whole move instead of shifting it, so a fast pass
        // through b is noticed: [0, 1] with p=3 becomes [0, 4].
        if (p < 0) minA += p;
        else maxA += p;
        float distance = IntervalDistance(minA, maxA, minB, maxB);
        if (distance > 0) r.WillIntersect = false;
        if (!r.Intersect && !r.WillIntersect) return PolygonCollisionResult{false, false, {0, 0}};
        distance = std::fabs(distance);
        // The axis with the least overlap gives the shortest way out; the flip below makes it
        // point from b towards a, so adding the vector moves a away.
        if (distance < minDistance) {
            minDistance = distance;
            translationAxis = axis;
            if (Vector2::Dot(Centre(a) - Centre(b), translationAxis) < 0) translationAxis = translationAxis * -1.0f;
        }
    }
    if (r.WillIntersect) r.MinimumTranslationVector = translationAxis * minDistance;
    return r;
}

// Returns the offset to add, per axis: in the range 0 to 5, 7 gives -2, -1 gives 1 and 3 gives 0.
Vector2 Polygon2D::ComputePushVectorToKeepInsideBounds(Vector2 v, Vector2 min, Vector2 max) {
    auto axis = [](float x, float lo, float hi) { return x < lo ? lo - x : (x > hi ? hi - x : 0.0f); };
    return {axis(v.x, min.x, max.x), axis(v.y, min.y, max.y)};
}

Vector2 Polygon2D::ComputePushVectorToKeepInsideBounds(const std::vector<Vector2>& v, Vector2 min, Vector2 max) {
    Vector2 push{0, 0};
    for (Vector2 p : v) {
        Vector2 q = ComputePushVectorToKeepInsideBounds(p, min, max);
        // Keeps the largest correction per axis with its sign: points at -1 and -3 against a
        // minimum of 0 give 3, which brings both in.
        if (std::fabs(q.x) > std::fabs(push.x)) push.x = q.x;
        if (std::fabs(q.y) > std::fabs(push.y)) push.y = q.y;
    }
    return push;
}

Vector2 Polygon2D::ComputePushVectorToKeepInsideBounds(const std::vector<Vector2>& v, Vector2 min, Vector2 max,
                                                       float k) {
    Vector2 a = min - Vector2{k, k}, b = max + Vector2{k, k};
    // A positive k widens the bounds and a negative one shrinks them. If they cross, the sorting
    // restores a valid range: 0 to 4 with k=-3 gives 3 and 1, used as 1 to 3.
    return ComputePushVectorToKeepInsideBounds(v, {std::fmin(a.x, b.x), std::fmin(a.y, b.y)},
                                               {std::fmax(a.x, b.x), std::fmax(a.y, b.y)});
}

// Normalizing makes t a real distance. 0 means either that the vertex is already inside or that
// the ray never meets the outline.
float Polygon2D::ComputePushDistanceAlongADirectionToGetInsidePolygon(Vector2 direction, Vector2 vertex) const {
    if (ContainsAsConvex(vertex, 0)) return 0;
    Vector2 d = direction.normalized();
    engine::Ray ray({vertex.x, vertex.y, 0}, {d.x, d.y, 0});
    float t;
    Vector2 point, normal;
    return RaycastPerimeter(ray, t, point, normal) ? t : 0;
}

Vector2 Polygon2D::ComputePushVectorAlongDirectionToGetInsidePolygon(Vector2 direction,
                                                                     const std::vector<Vector2>& v) const {
    float best = 0;
    for (Vector2 p : v) {
        float d = ComputePushDistanceAlongADirectionToGetInsidePolygon(direction, p);
        if (std::fabs(d) > std::fabs(best)) best = d;
    }
    // best is a length, so the push has that length when direction is a unit vector.
    return direction * best;
}

}  // namespace UniGeometry
