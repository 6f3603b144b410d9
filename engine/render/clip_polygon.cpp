/*
 * Cuts a convex polygon by one plane, walking its edges in order and interpolating every attribute
 * where an edge crosses.
 */
#include "engine/render/clip_polygon.h"

namespace engine {

namespace {
ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.p + (b.p - a.p) * t, Color::LerpUnclamped(a.color, b.color, t), a.u + (b.u - a.u) * t,
            a.v + (b.v - a.v) * t, a.fog + (b.fog - a.fog) * t};
}
}  // namespace

int ClipPolygon(const ClipVertex* in, int n, ClipVertex* out, Vector4 plane) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        float da = Vector4::Dot(plane, a.p), db = Vector4::Dot(plane, b.p);
        if (da >= 0) out[m++] = a;
        // Signs differ here, so the divisor cannot be zero: da = 3 and db = -1 put the cut at t =
        // 0.75.
        if ((da >= 0) != (db >= 0)) out[m++] = Lerp(a, b, da / (da - db));
    }
    return m;
}

}  // namespace engine
