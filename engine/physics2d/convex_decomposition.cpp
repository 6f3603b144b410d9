/*
 * Turns a polygon into convex index rings of limited size. DecomposeConvex triangulates the points
 * and hands the triangles to MergeConvex, which keeps joining two pieces over a shared edge until
 * no allowed join is left. The rings hold indices into points, so the caller needs the same array
 * to read them. The result depends on triangle order, as the first join that fits is taken.
 */
#include "engine/physics2d/convex_decomposition.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/triangulation.h"

namespace engine {
namespace {

// Twice the signed area of the triangle, positive for a left turn: (0,0), (1,0), (1,1) gives 1.
float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Tests each corner for a right turn. The tolerance lets collinear corners pass, so they remain in
// the ring.
bool IsConvex(const std::vector<Vector2>& points, const std::vector<int>& ring, float eps) {
    size_t n = ring.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(points[ring[(i + n - 1) % n]], points[ring[i]], points[ring[(i + 1) % n]]) < -eps)
            return false;
    return true;
}

// The position of the directed edge a->b in the ring, or -1.
int FindEdge(const std::vector<int>& ring, int a, int b) {
    size_t n = ring.size();
    for (size_t i = 0; i < n; ++i)
        if (ring[i] == a && ring[(i + 1) % n] == b) return static_cast<int>(i);
    return -1;
}

// The ring rotated to start at position `start`.
std::vector<int> From(const std::vector<int>& ring, int start) {
    std::vector<int> out(ring.begin() + start, ring.end());
    out.insert(out.end(), ring.begin(), ring.begin() + start);
    return out;
}

// Joins p and q across p's edge at position k (u->v), which q holds as v->u.
std::vector<int> Join(const std::vector<int>& p, int k, const std::vector<int>& q, int kq) {
    size_t np = p.size();
    // Counter-clockwise neighbours hold their shared edge in opposite directions. Joining {0,1,2}
    // at 1->2 with {2,1,3} gives pv {2,0,1} and qu {1,3,2}; dropping the ends of qu, which pv
    // already has, leaves {2,0,1,3}.
    std::vector<int> pv = From(p, static_cast<int>((k + 1) % np));         // v ... u
    std::vector<int> qu = From(q, static_cast<int>((kq + 1) % q.size()));  // u ... v
    pv.insert(pv.end(), qu.begin() + 1, qu.end() - 1);
    return pv;
}

}  // namespace

std::vector<std::vector<int>> MergeConvex(const std::vector<Vector2>& points,
                                          const std::vector<int>& triangles, int maxVertices) {
    std::vector<std::vector<int>> pieces;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        pieces.push_back({triangles[i], triangles[i + 1], triangles[i + 2]});
    float extent = 0;
    for (const Vector2& p : points)
        extent = std::fmax(extent, std::fmax(std::fabs(p.x), std::fabs(p.y)));
    // Cross yields an area, so the tolerance grows with the square of the extent: 10 gives 1e-4.
    // The floor keeps it above zero when all points lie at the origin.
    float eps = 1e-6f * std::fmax(extent * extent, 1e-12f);
    maxVertices = std::max(maxVertices, 3);

    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                const auto& p = pieces[i];
                // The two shared vertices count once: rings of 4 and 6 make 8.
                if (p.size() + pieces[j].size() - 2 > static_cast<size_t>(maxVertices)) continue;
                for (size_t k = 0; k < p.size() && !merged; ++k) {
                    int u = p[k], v = p[(k + 1) % p.size()];
                    int kq = FindEdge(pieces[j], v, u);
                    if (kq < 0) continue;
                    std::vector<int> joined = Join(p, static_cast<int>(k), pieces[j], kq);
                    if (!IsConvex(points, joined, eps)) continue;
                    // As i is below j, the erase does not move piece i. The search then restarts,
                    // and it must end because each join removes one piece.
                    pieces[i] = std::move(joined);
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
        }
    }
    return pieces;
}

std::vector<std::vector<int>> DecomposeConvex(const std::vector<Vector2>& points, int maxVertices) {
    std::vector<int> triangles = Triangulate(points);
    if (triangles.empty()) return {};
    return MergeConvex(points, triangles, maxVertices);
}

}  // namespace engine
