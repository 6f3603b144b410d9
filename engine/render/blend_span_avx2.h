#pragma once
// Eight pixels at a time, on processors with AVX2 (checked at run time):
// the commonest spans of an affine, one-colour triangle with no depth write,
// drawn whole, tail included. The integer steps are the scalar loop's, so
// the pixels are the same bit for bit. A depth test is done only at one
// depth for the whole span (dz == 0, z within 0..1): callers check.
#include "engine/render/triangle_setup.h"

namespace engine::avx2 {

// Whether this processor runs the functions below.
bool Supported();

// A bilinear clamped texture whose v does not change along the row (an
// unrotated sprite): blends [xs, xe] into out[x]; advances u as the scalar
// loop would.
void BlendBilinearRow(const TriangleSetup& s, Color32* out, const float* depth, int xs, int xe,
                      float& u, float v, float z);

// The same samples, tinted, stored into samples[x] (indexed by x).
void SampleBilinearRow(const TriangleSetup& s, Color32* samples, int xs, int xe, float& u, float v);

// The same for the nearest texel (point sampling, or a bilinear texture
// drawn at its own size with texel centres on pixel centres).
void BlendPointRow(const TriangleSetup& s, Color32* out, const float* depth, int xs, int xe,
                   float& u, float v, float z);
void SamplePointRow(const TriangleSetup& s, Color32* samples, int xs, int xe, float& u, float v);

// Blends source pixels samples[x] over out[x] for x in [xs, xe].
void BlendSamples(const TriangleSetup& s, const Color32* samples, Color32* out, const float* depth,
                  int xs, int xe, float z);

// The same with one source colour for every pixel.
void BlendColour(const TriangleSetup& s, Color32 colour, Color32* out, const float* depth, int xs,
                 int xe, float z);

}  // namespace engine::avx2
