#pragma once
// Four pixels at a time for the commonest span: affine, one colour, a
// bilinear clamped texture, alpha-blended, no depth write. The integer steps
// are the scalar loop's, so the pixels are the same bit for bit. Where the
// processor has AVX2 the spans that allow it go eight at a time
// (blend_span_avx2.h), tails included.
#include "engine/render/triangle_setup.h"

namespace engine {

// The widest kernels the spans may use. All draw the same pixels; the
// narrower ones stay for processors without the wider (and for tests).
enum class SpanKernels { Scalar, Sse2, Avx2 };
// The widest this processor runs.
SpanKernels WidestSpanKernels();
SpanKernels ActiveSpanKernels();
// Limits the kernels (at most the widest); tests draw with each.
void UseSpanKernels(SpanKernels kernels);

// Whether the eight-wide kernels blend cached samples of this triangle at
// depth z (avx2::BlendSamples), so its rows can call them directly.
bool WideBlendsSamples(const TriangleSetup& s, float z);

// Whether BlendBilinearGroups draws spans of this triangle.
bool BlendBilinearGroupsApply(const TriangleSetup& s);

// Draws whole groups of four from xs on (up to xe), advancing u, v and z past
// them as the scalar loop would; returns the first x left for the scalar loop.
// Without SSE2 it draws nothing and returns xs.
int BlendBilinearGroups(const TriangleSetup& s, Color32* out, const float* depth, int xs, int xe,
                        float& u, float& v, float& z);

// Nearest texels (the span samples by point): all of [xs, xe] drawn and
// xe + 1 returned where the wide kernels take it (an unrotated clamped
// texture, blended, no depth write), else xs.
int BlendPointGroups(const TriangleSetup& s, Color32* out, const float* depth, int xs, int xe,
                     float& u, float& v, float& z);
// The same samples stored into samples[x] (indexed by x).
int SamplePointGroups(const TriangleSetup& s, Color32* samples, int xs, int xe, float& u,
                      float& v);

// The same samples, tinted, stored into samples[x] instead of blended
// (samples is indexed by x); advances u and v as the scalar loop would.
int SampleBilinearGroups(const TriangleSetup& s, Color32* samples, int xs, int xe, float& u,
                         float& v);

// Blends source pixels samples[x] over out[x] (depth-tested as the scalar
// loop, no depth write), four at a time; advances z; returns the first x left.
int BlendSampleGroups(const TriangleSetup& s, const Color32* samples, Color32* out,
                      const float* depth, int xs, int xe, float& z);

// The same with one source colour for every pixel (an untextured span).
int BlendColourGroups(const TriangleSetup& s, Color32 colour, Color32* out, const float* depth,
                      int xs, int xe, float& z);

}  // namespace engine
