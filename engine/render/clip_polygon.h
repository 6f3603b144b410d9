#pragma once
// Clipping of polygons in clip space (before the perspective divide), with
// the attributes the rasteriser interpolates.
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

struct ClipVertex {
    Vector4 p;
    Color color;
    float u, v, fog;
};

// Keeps the part of the polygon in[0..n) where Dot(plane, p) >= 0; out needs
// room for n + 1 vertices. Returns the new vertex count.
int ClipPolygon(const ClipVertex* in, int n, ClipVertex* out, Vector4 plane);

}  // namespace engine
