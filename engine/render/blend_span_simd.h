#pragma once
// Four pixels at a time for the commonest span: affine, one colour, a
// bilinear clamped texture, alpha-blended, no depth write. The integer steps
// are the scalar loop's, so the pixels are the same bit for bit.
#include "engine/render/triangle_setup.h"

namespace engine {

// Whether BlendBilinearGroups draws spans of this triangle.
bool BlendBilinearGroupsApply(const TriangleSetup& s);

// Draws whole groups of four from xs on (up to xe), advancing u, v and z past
// them as the scalar loop would; returns the first x left for the scalar loop.
// Without SSE2 it draws nothing and returns xs.
int BlendBilinearGroups(const TriangleSetup& s, Color32* out, const float* depth, int xs, int xe,
                        float& u, float& v, float& z);

}  // namespace engine
