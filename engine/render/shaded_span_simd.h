#pragma once
// Four pixels at a time (eight where the processor has AVX2) for the opaque
// one-colour 3D spans: depth-tested, written without blending, fogged or
// not, in perspective or not. The barycentric weights and depth advance
// pixel by pixel exactly as in the scalar loop, and every lane does the
// scalar loop's float operations in its order, so the pixels are the same
// bit for bit.
#include "engine/render/triangle_setup.h"

namespace engine {

// Whether OpaqueShadedGroups draws spans of this triangle.
bool OpaqueShadedGroupsApply(const TriangleSetup& s);

// Draws groups from xs on (up to xe; with AVX2 the last part group too,
// with masked loads and stores), advancing l1, l2 and z past
// them as the scalar loop would (an unfogged span needs its depth alone: l1
// and l2 are left as they were); returns the first x left for the scalar
// loop. With keys (the row's depth keys, triangle_rows.h) an equal depth
// passes only for a key not below the stored one, and passing pixels store
// theirs. Builds without SSE2 draw nothing here and get xs back.
int OpaqueShadedGroups(const TriangleSetup& s, Color32* out, float* depth, uint32_t* keys,
                       uint32_t key, int xs, int xe, float& l1, float& l2, float& z);

// One row's span for OpaqueShadedRows: its pixels, depths and depth keys
// (none: drawn in order) from x = 0, the pixels [xs, xe] and the running
// sums at xs.
struct ShadedRow {
    Color32* out;
    float* depth;
    uint32_t* keys;
    int xs, xe;
    float l1, l2, z;
};

// Rows of one triangle (any number, some perhaps empty), with the pixels
// OpaqueShadedGroups gives each in turn; with AVX2 two rows at a time, their
// sums stepped side by side, and every pixel drawn. Each row's xs moves to
// the first x left for the scalar loop, its sums with it.
void OpaqueShadedRows(const TriangleSetup& s, uint32_t key, ShadedRow* rows, int count);

// Whether every stored depth of [xs, xe] is below zLow: a span whose depths
// are all at least zLow then fails its depth test at every pixel.
bool AllDepthsBelow(const float* depth, int xs, int xe, float zLow);

}  // namespace engine
