#pragma once
// Turns a collider's local shapes into Box2D fixtures on a body, checking
// first what Box2D would reject (its checks abort the program), so that bad
// content is logged and skipped instead.
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/physics2d/collider_shape2d.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

// Places local points on the body: p' = (a b; c d) p + t.
struct Placement2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

// Adds the fixtures of `shape` to `body`, using `def` for everything but the
// shape. Returns false, with a reason, for a part that had to be left out.
bool BuildFixtures2D(b2Body* body, const ColliderShape2D& shape, const Placement2D& placement,
                     const b2FixtureDef& def, std::vector<b2Fixture*>& out, std::string& problem);

// The counter-clockwise convex hull of the points as Box2D accepts it (at
// most 8 vertices, no near-duplicates, non-zero area), or empty.
std::vector<Vector2> AcceptedHull2D(const std::vector<Vector2>& points);

}  // namespace engine
