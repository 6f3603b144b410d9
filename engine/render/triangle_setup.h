#pragma once
// Everything a triangle needs before its pixels are drawn: clipped pixel
// bounds, integer edge functions (top-left rule), attribute gradients and the
// render state, computed once so that any band of rows can be drawn alone.
#include <cstdint>

#include "engine/render/raster_state.h"
#include "engine/render/texel_sampler.h"

namespace engine {

struct TriangleSetup {
    // Pixel bounds, inclusive, within the clip rectangle and the target.
    int minX = 0, maxX = -1, minY = 0, maxY = -1;
    // Edge k is opposite vertex k: E = e0 + ex * (x - minX) + ey * (y - minY)
    // in 1/256-pixel units; a pixel centre is inside when E >= bias on all three.
    int64_t ex[3], ey[3], e0[3], bias[3];
    double invArea;
    // Per-pixel steps of the barycentric weights of vertices 1 and 2, and of depth.
    float d1, d2, dz;
    float z[3];
    // Attributes r g b a u v fog per vertex, premultiplied by 1/w when perspective.
    static constexpr int kAttributes = 7;
    float A[3][kAttributes], iw[3];
    bool flatColor;
    Color flat;

    // Affine, unfogged, one colour: drawn in integers.
    bool fast;
    int cr, cg, cb, ca;    // the colour in 1/256
    float tw, th, du, dv;  // texture size; u, v steps in texels per pixel

    bool textured;
    TexelSampler sampler;

    bool depthTest, depthWrite, blend, perspective, fog;
    MaskUse mask;
    float maskCutoff;
    Color fogColor;
};

// std::llround of a vertex coordinate in sub-pixels (|v| < 2^28), without the library call.
int64_t RoundToNearestAway(float v);

// Whether every texel of the texture is opaque (found once per content version).
bool OpaqueTexture(const Texture2D& texture);

// False when nothing of the triangle can be drawn (degenerate, culled, blended with no alpha,
// outside the clip, or unusable coordinates).
bool SetupTriangle(const RasterState& state, const RasterVertex& a, const RasterVertex& b,
                   const RasterVertex& c, int targetWidth, int targetHeight, TriangleSetup& out);

}  // namespace engine
