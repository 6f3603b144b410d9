#pragma once
// Ear-clipping triangulation of a simple polygon. Pure geometry: it depends
// only on the maths types, so render code can use it as well as colliders.
#include <vector>

#include "engine/math/vector.h"

namespace engine {

// Splits a simple polygon (either winding, possibly concave, collinear points
// allowed) into triangles. Returns index triples into `points`, every triangle
// counter-clockwise. Fewer than 3 distinct points, or zero area, gives an empty
// result and a warning.
std::vector<int> Triangulate(const std::vector<Vector2>& points);

// Twice the signed area: positive for counter-clockwise points.
float SignedArea2(const std::vector<Vector2>& points);

}  // namespace engine
