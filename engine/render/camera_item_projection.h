#pragma once
// The vertex stage every back end shares: a camera item's triangles taken to
// target pixels (y down), with lit vertex colours and fog factors, clipped to
// the near plane and to a guard band around the viewport (and, for back ends
// without a depth test, to the far plane).
#include <cstdint>
#include <vector>

#include "engine/render/clip_polygon.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/rasterizer.h"

namespace engine {

struct ProjectionOptions {
    bool fog = false;      // compute fog factors (lit items in a foggy scene)
    bool clipFar = false;  // cut at the far plane instead of leaving it to a depth test
};

// Clip-space vertices of the item: projected, lit and fogged.
void ProjectVertices(const DrawItem& item, const CameraPass& pass, const FrameLighting& lighting,
                     bool fog, std::vector<ClipVertex>& out);

// Clips triangle (a, b, c) and converts it to target pixels; returns the
// vertex count of the convex polygon left in `out` (room for 12), or 0.
int ClipToPixels(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                 const CameraPass& pass, bool clipFar, RasterVertex* out);

// Calls emit(polygon, count) for each visible part of each triangle of the
// item, in index order; triangles with an index out of range are skipped.
template <class Emit>
void ProjectCameraItem(const DrawItem& item, const CameraPass& pass, const FrameLighting& lighting,
                       ProjectionOptions options, std::vector<ClipVertex>& scratch, Emit&& emit) {
    ProjectVertices(item, pass, lighting, options.fog, scratch);
    const size_t n = scratch.size();
    RasterVertex polygon[12];
    for (size_t t = 0; t + 2 < item.indices.size(); t += 3) {
        const uint32_t ia = item.indices[t], ib = item.indices[t + 1], ic = item.indices[t + 2];
        if (ia >= n || ib >= n || ic >= n) continue;
        const int count = ClipToPixels(scratch[ia], scratch[ib], scratch[ic], pass, options.clipFar, polygon);
        if (count >= 3) emit(static_cast<const RasterVertex*>(polygon), count);
    }
}

}  // namespace engine
