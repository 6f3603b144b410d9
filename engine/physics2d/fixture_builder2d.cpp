/*
 * Places a collider's local points on a body and creates one fixture for a circle or polygon, or
 * one for each usable segment of a chain. Polygon points first go through a hull step that merges,
 * sorts and filters them, and an empty hull means the polygon is refused. Every fixture starts
 * from the caller's definition, with only the shape replaced, and is appended to the caller's
 * list.
 */
#include "engine/physics2d/fixture_builder2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics2d/box2d_convert.h"

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b, positive for a left turn: (0,0), (1,0), (1,1) gives
// 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

std::vector<Vector2> AcceptedHull2D(const std::vector<Vector2>& input) {
    // Box2D welds points closer than half its slop; do the same first.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<Vector2> pts;
    for (const Vector2& p : input) {
        // One bad point rejects the whole polygon instead of quietly changing its outline.
        if (!IsFinite(p)) return {};
        bool unique = true;
        for (const Vector2& q : pts)
            if ((p - q).sqrMagnitude() < weld * weld) unique = false;
        if (unique) pts.push_back(p);
    }
    if (pts.size() < 3) return {};
    // The chain passes below rely on this order, by x and then by y.
    std::sort(pts.begin(), pts.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    float extent = 0;
    for (const Vector2& p : pts) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    // The tolerance grows with the square of the coordinates, as the rounding error of a cross
    // product does: an extent of 100 gives 0.001.
    const float flat = 1e-7f * std::max(extent * extent, 1.0f);
    // Monotone chain; near-collinear points are dropped.
    std::vector<Vector2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= flat) --k;
        hull[k++] = pts[i];
    }
    // The way back starts at the second to last point, since i drops before its first use. The
    // bound `lower` stops it from popping the finished lower chain. It ends on the first point
    // again, which the resize drops.
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= flat) --k;
        hull[k++] = pts[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) return {};
    double area2 = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vector2& a = hull[i];
        const Vector2& b = hull[(i + 1) % hull.size()];
        area2 += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        if ((b - a).sqrMagnitude() <= b2_linearSlop * b2_linearSlop) return {};
    }
    if (area2 * 0.5 <= 1e-6) return {};
    return hull;
}

bool BuildFixtures2D(b2Body* body, const ColliderShape2D& shape, const Placement2D& placement,
                     const b2FixtureDef& base, std::vector<b2Fixture*>& out, std::string& problem) {
    b2FixtureDef def = base;
    switch (shape.kind) {
        case ColliderShape2D::Kind::Circle: {
            Vector2 center = placement.Apply(shape.center);
            // Unity-style: the larger of the two axis scales.
            float sx = std::hypot(placement.a, placement.c),
                  sy = std::hypot(placement.b, placement.d);
            // The scales are the lengths of the matrix columns, so rotation does not affect them:
            // scales 2 and 3 turn radius 1 into 3.
            float r = std::fabs(shape.radius) * std::max(sx, sy);
            if (!IsFinite(center) || !std::isfinite(r)) {
                problem = "the circle is not a number";
                return false;
            }
            b2CircleShape circle;
            circle.m_p = ToB2(center);
            circle.m_radius = r;
            def.shape = &circle;
            // Box2D clones the shape, so a local one is enough here and in the other cases.
            out.push_back(body->CreateFixture(&def));
            return true;
        }
        case ColliderShape2D::Kind::Polygon: {
            std::vector<Vector2> placed;
            for (const Vector2& p : shape.points) placed.push_back(placement.Apply(p));
            std::vector<Vector2> hull = AcceptedHull2D(placed);
            if (hull.empty()) {
                problem = "a polygon is too small, flat or not a number";
                return false;
            }
            std::vector<b2Vec2> v;
            for (const Vector2& p : hull) v.push_back(ToB2(p));
            b2PolygonShape polygon;
            polygon.Set(v.data(), static_cast<int32>(v.size()));
            def.shape = &polygon;
            out.push_back(body->CreateFixture(&def));
            return true;
        }
        case ColliderShape2D::Kind::Chain: {
            bool complete = shape.points.size() >= 2;
            if (!complete) problem = "an edge needs at least 2 points";
            for (size_t i = 0; i + 1 < shape.points.size(); ++i) {
                Vector2 a = placement.Apply(shape.points[i]);
                Vector2 b = placement.Apply(shape.points[i + 1]);
                if (!IsFinite(a) || !IsFinite(b) ||
                    (b - a).sqrMagnitude() <= b2_linearSlop * b2_linearSlop) {
                    // A bad segment is skipped and the rest are still built, so a false result can
                    // come with new fixtures in `out`, which the caller must still track.
                    problem = "an edge segment is too short or not a number";
                    complete = false;
                    continue;
                }
                b2EdgeShape edge;
                edge.SetTwoSided(ToB2(a), ToB2(b));
                def.shape = &edge;
                out.push_back(body->CreateFixture(&def));
            }
            return complete;
        }
    }
    return false;
}

}  // namespace engine
