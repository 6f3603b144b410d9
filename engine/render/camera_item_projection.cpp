/*
 * Turns an item's vertices into lit, fogged clip-space vertices, then cuts each triangle and maps
 * it to target pixels. ProjectVertices runs once per item; ClipToPixels then runs per triangle on
 * its output. Clipping comes before the divide by w, because points at or behind the eye have no
 * valid pixel position.
 */
#include "engine/render/camera_item_projection.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Guard band: triangles are cut to four viewports around the visible one, so
// raster coordinates stay small whatever the geometry.
constexpr float kGuard = 4.0f;

// A point is kept where the dot product is not negative; the x rows mean -4w <= x <= 4w. The far
// plane must stay last, since leaving it out just shortens the loop.
const Vector4 kPlanes[] = {
    {0, 0, 1, 1},                           // near: z >= -w
    {1, 0, 0, kGuard}, {-1, 0, 0, kGuard},  // guard band x
    {0, 1, 0, kGuard}, {0, -1, 0, kGuard},  // guard band y
    {0, 0, -1, 1},                          // far: z <= w (only when asked)
};
constexpr int kPlanesWithoutFar = 5;

}  // namespace

void ProjectVertices(const DrawItem& item, const CameraPass& pass, const FrameLighting& lighting,
                     bool fog, std::vector<ClipVertex>& out) {
    const float fogSpan = lighting.fogEnd - lighting.fogStart;
    out.resize(item.vertices.size());
    for (size_t i = 0; i < item.vertices.size(); ++i) {
        const DrawVertex& d = item.vertices[i];
        ClipVertex& c = out[i];
        c.p = pass.viewProjection * Vector4(d.position, 1.0f);
        c.color = d.color;
        if (item.lit) {
            float ndotl = lighting.hasLight
                              ? std::max(0.0f, Vector3::Dot(d.normal, lighting.towardLight))
                              : 0.0f;
            Color k = lighting.ambient + lighting.light * ndotl;
            // Light scales only the colour channels; alpha stays the vertex's own.
            c.color = {d.color.r * k.r, d.color.g * k.g, d.color.b * k.b, d.color.a};
        }
        c.u = d.uv.x, c.v = d.uv.y;
        c.fog = 1;
        if (fog) {
            float depth = Vector3::Dot(d.position - pass.position, pass.forward);
            // 1 is clear and 0 full fog: start 10, end 30 and depth 15 give 0.75. The value is
            // left unclamped, so nearer vertices exceed 1 and it stays linear across a triangle.
            c.fog = fogSpan > 0 ? (lighting.fogEnd - depth) / fogSpan
                                : (depth < lighting.fogEnd ? 1.0f : 0.0f);
        }
    }
}

int ClipToPixels(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                 const CameraPass& pass, bool clipFar, RasterVertex* out) {
    const int planes = clipFar ? kPlanesWithoutFar + 1 : kPlanesWithoutFar;
    // Each plane adds at most one vertex to a convex polygon, so six planes turn 3 into at most 9.
    ClipVertex bufA[12], bufB[12];
    bufA[0] = a, bufA[1] = b, bufA[2] = c;
    int count = 3;
    bool inside = true;
    for (int k = 0; k < 3 && inside; ++k)
        for (int p = 0; p < planes; ++p)
            if (Vector4::Dot(kPlanes[p], bufA[k].p) < 0) {
                inside = false;
                break;
            }
    ClipVertex* poly = bufA;
    if (!inside) {
        ClipVertex* src = bufA;
        ClipVertex* dst = bufB;
        for (int p = 0; p < planes; ++p) {
            count = ClipPolygon(src, count, dst, kPlanes[p]);
            std::swap(src, dst);
            if (count < 3) break;
        }
        // After the last swap src is the buffer just written, also when the loop stopped early.
        poly = src;
    }
    if (count < 3) return 0;
    for (int k = 0; k < count; ++k) {
        const ClipVertex& v = poly[k];
        // Written as a negation so that a NaN w is rejected too.
        if (!(v.p.w > 1e-7f)) return 0;
        const float iw = 1.0f / v.p.w;
        RasterVertex& r = out[k];
        r.x = pass.vpX + (v.p.x * iw + 1) * 0.5f * pass.vpW;
        // Clip-space y points up and target rows go down: y/w = 1 maps to vpY, the top row.
        r.y = pass.vpY + (1 - (v.p.y * iw + 1) * 0.5f) * pass.vpH;
        r.z = (v.p.z * iw + 1) * 0.5f;
        r.invW = pass.perspective ? iw : 1.0f;
        r.color = v.color;
        r.u = v.u, r.v = v.v, r.fog = v.fog;
    }
    return count;
}

}  // namespace engine
