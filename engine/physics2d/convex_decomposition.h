#pragma once
// Merges a triangulation into convex pieces, for physics engines that take
// only convex polygons of a bounded size.
#include <vector>

#include "engine/math/vector.h"

namespace engine {

// Greedily joins triangles (counter-clockwise index triples into `points`)
// across shared edges while the result stays convex and has at most
// `maxVertices` vertices. Each piece is a counter-clockwise index ring.
std::vector<std::vector<int>> MergeConvex(const std::vector<Vector2>& points,
                                          const std::vector<int>& triangles, int maxVertices = 8);

// Triangulates `points` and merges the triangles; empty (with a warning from
// the triangulation) for a degenerate polygon.
std::vector<std::vector<int>> DecomposeConvex(const std::vector<Vector2>& points,
                                              int maxVertices = 8);

}  // namespace engine
