/*
 * Cuts a polygon into triangles by removing one ear at a time from a ring of indices. Triangulate
 * first cleans the ring, derives a tolerance from the polygon's size and makes the ring
 * counter-clockwise; the convexity and containment tests rely on that winding. Points are never
 * moved or copied into the result, which holds indices into the caller's list.
 */
#include "engine/physics2d/triangulation.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {
namespace {

// Twice the signed area of abc, positive for a left turn: (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside or on the edges of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float eps) {
    return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

}  // namespace

float SignedArea2(const std::vector<Vector2>& points) {
    // Summed in double because far from the origin large products nearly cancel. A
    // counter-clockwise unit square gives 2; an empty list gives 0.
    double sum = 0;
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2& a = points[i];
        const Vector2& b = points[(i + 1) % n];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(sum);
}

std::vector<int> Triangulate(const std::vector<Vector2>& points) {
    std::vector<int> out;
    // Working ring of indices without repeated neighbours or a closing copy.
    std::vector<int> ring;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const Vector2& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Log::Warning("Triangulate: the polygon has a point that is not a number");
            return out;
        }
        // Only equal neighbours are merged. A point that returns later in the outline stays, as on
        // a bridge to a hole.
        if (!ring.empty() && points[ring.back()] == p) continue;
        ring.push_back(i);
    }
    while (ring.size() > 1 && points[ring.front()] == points[ring.back()]) ring.pop_back();
    if (ring.size() < 3) {
        Log::Warning("Triangulate: a polygon needs at least 3 distinct points");
        return out;
    }
    std::vector<Vector2> loop;
    for (int i : ring) loop.push_back(points[i]);
    float area2 = SignedArea2(loop);
    // The scale of the polygon sets the tolerance, so that tiny and huge
    // polygons are treated alike.
    float extent = 0;
    for (const Vector2& p : loop)
        extent = std::fmax(extent, std::fmax(std::fabs(p.x), std::fabs(p.y)));
    // Squared because it is compared with areas: an extent of 10 gives 1e-4. The floor keeps it
    // above zero for tiny polygons.
    float eps = 1e-6f * std::fmax(extent * extent, 1e-12f);
    if (std::fabs(area2) <= eps) {
        Log::Warning("Triangulate: the polygon has zero area");
        return out;
    }
    if (area2 < 0) std::reverse(ring.begin(), ring.end());

    // Each pass removes one vertex or returns, so the loop ends. The worst case grows with the
    // cube of the point count.
    while (ring.size() > 3) {
        size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            // Adding n first keeps the unsigned index from wrapping: i = 0 with n = 5 gives 4.
            int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            Vector2 a = points[ia], b = points[ib], c = points[ic];
            float turn = Cross(a, b, c);
            if (std::fabs(turn) <= eps) {
                // A collinear (or folded-back) vertex adds no area: drop it.
                ring.erase(ring.begin() + static_cast<long>(i));
                clipped = true;
                // The erase makes n and the neighbours stale, so the scan starts over.
                break;
            }
            if (turn < 0) continue;  // reflex
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                int ip = ring[j];
                if (ip == ia || ip == ib || ip == ic) continue;
                Vector2 p = points[ip];
                // A different index at a corner's position would pass as inside and block the ear,
                // so it is skipped.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c, eps)) empty = false;
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only a self-intersecting outline gets here.
            Log::Warning("Triangulate: the polygon is not simple; the rest is left out");
            // Triangles already cut are returned, so this result can be partial.
            return out;
        }
    }
    // Three vertices may remain on one line after the clipping; they give no triangle.
    if (ring.size() == 3 &&
        std::fabs(Cross(points[ring[0]], points[ring[1]], points[ring[2]])) > eps)
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

}  // namespace engine
