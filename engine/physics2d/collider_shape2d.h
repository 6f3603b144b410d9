#pragma once
// A collider's geometry in its own object's local space, before scale and
// placement on a body: what each collider kind hands to the simulation.
#include <vector>

#include "engine/math/vector.h"

namespace engine {

struct ColliderShape2D {
    enum class Kind { Circle, Polygon, Chain };
    Kind kind = Kind::Circle;
    Vector2 center;               // circles
    float radius = 0;             // circles
    std::vector<Vector2> points;  // a convex polygon, or an open chain of edges
};

}  // namespace engine
