/*
 * Builds the vertex, uv and triangle lists a block is drawn with, and cuts a box into pieces along
 * its cracks. The outline shapes append to one mesh held by LineGeometry: Quad, Polygon and
 * Exploding split their borders into straight stretches that end in Segment, while Circle lays its
 * own ring of vertex pairs. Nothing here clears that mesh, so successive calls add up. The fills
 * and crack functions keep no state, and CrackPieces builds on the result of CrackEdges.
 */
#include "games/blocklight/block_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/log.h"
#include "engine/physics2d/triangulation.h"

namespace blocklight {

using engine::Vector2;
using engine::Vector3;

namespace {
Vector3 V3(Vector2 v) { return {v.x, v.y, 0}; }
// Mirrors the range for a side that Quad walks backwards, so the setup still counts from left to
// right or from bottom to top: 0.2 to 0.5 becomes 0.5 to 0.8.
SpikeSetup Flipped(const SpikeSetup& s) {
    SpikeSetup f = s;
    f.minRange = 1 - s.maxRange;
    f.maxRange = 1 - s.minRange;
    return f;
}
}  // namespace

void LineGeometry::Segment(Vector2 p1, Vector2 p2, bool spiked) {
    Vector2 d = p2 - p1;
    float len = d.magnitude();
    if (!(len > 0) || !std::isfinite(len)) return;  // nothing to lay, no division by zero
    // Whole texture repeats, at least one: with uvScale 0.25 a length of 10 gives floor(2.5) = 2,
    // and a length of 2 gives 1.
    float a = std::max(std::floor(len * s_.uvScale), 1.0f);
    // Points to the left of the walk from p1 to p2. On a border walked clockwise that is the
    // outside, which gets the higher v; walking it the other way would turn the texture inwards.
    Vector2 o = Vector2(-d.y, d.x) / len * (s_.lineThickness / 2);
    int k = static_cast<int>(m_.vertices.size());
    m_.vertices.push_back(V3(p1 + o));
    m_.vertices.push_back(V3(p1 - o));
    m_.vertices.push_back(V3(p2 + o));
    m_.vertices.push_back(V3(p2 - o));
    // The plain band lies at v 0 to 0.5 and the spiked band at 0.5 to 1.
    float h = spiked ? 0.5f : 0.0f;
    m_.uv.push_back({0, h + 0.5f});
    m_.uv.push_back({0, h});
    m_.uv.push_back({a, h + 0.5f});
    m_.uv.push_back({a, h});
    for (int i : {k, k + 2, k + 1, k + 1, k + 2, k + 3}) m_.triangles.push_back(i);
}

// Cuts the stretch into plain, spiked and plain parts by fractions of its length: 0.25 to 0.75 on
// a length of 8 puts spikes from 2 to 6.
void LineGeometry::SpikedStretch(Vector2 p1, Vector2 p2, float min, float max) {
    min = std::clamp(min, 0.0f, 1.0f);
    max = std::clamp(max, 0.0f, 1.0f);
    Vector2 q1 = p1 + (p2 - p1) * min, q2 = p1 + (p2 - p1) * max;
    if (min > 0) Segment(p1, q1, false);
    Segment(q1, q2, true);
    if (max < 1) Segment(q2, p2, false);
}

void LineGeometry::SpikedStretch(Vector2 p1, Vector2 p2, const SpikeSetup* setup) {
    SpikeSetup s = setup ? *setup : SpikeSetup();
    if (!s.useSpikes) return Segment(p1, p2, false);
    SpikedStretch(p1, p2, s.minRange, s.maxRange);
}

void LineGeometry::Quad(float sizeX, float sizeY, const SpikeSetup spikes[4]) {
    float hx = sizeX / 2, hy = sizeY / 2;
    Vector2 tl(-hx, hy), tr(hx, hy), bl(-hx, -hy), br(hx, -hy);
    SpikeSetup bottom = Flipped(spikes[1]), right = Flipped(spikes[3]);
    struct Side { Vector2 a, b; const SpikeSetup* s; };
    // The sides run clockwise, which keeps the offset in Segment pointing outwards. Bottom and
    // right therefore run against their setups and take the flipped ranges.
    Side sides[4] = {{tl, tr, &spikes[0]}, {br, bl, &bottom}, {bl, tl, &spikes[2]}, {tr, br, &right}};
    for (const Side& side : sides) {
        float len = Vector2::Distance(side.a, side.b);
        if (!(len > 0)) continue;
        // The grace length as a fraction of the side: 0.2 on a side of 4 is 0.05. Both ends stay
        // plain, and the spike range applies to what lies between them.
        float g = s_.polySpikesGraceArea / len;
        Vector2 g1 = side.a + (side.b - side.a) * std::clamp(g, 0.0f, 1.0f);
        Vector2 g2 = side.a + (side.b - side.a) * std::clamp(1 - g, 0.0f, 1.0f);
        Segment(side.a, g1, false);
        SpikedStretch(g1, g2, side.s);
        Segment(g2, side.b, false);
    }
}

void LineGeometry::Circle(float radius, float min, float max) {
    const int n = std::max(3, s_.circlePartitions);
    const float t = s_.lineThickness;
    auto spikedAt = [&](int j) { float f = static_cast<float>(j) / n; return min <= f && f < max; };
    // c is the first partition at or past min, e the first at or past max, or n - 1 if there is
    // none. With 32 partitions, 0.25 to 0.5 gives c = 8, e = 16 and s = 8.
    int c = 0;
    if (min > 0)
        for (int j = 1; j < n; ++j)
            if (static_cast<float>(j) / n >= min) { c = j; break; }
    int e = n - 1;
    for (int j = 1; j < n; ++j)
        if (static_cast<float>(j) / n >= max) { e = j; break; }
    int s = e - c;
    // Whole repeats over the s partitions, so u is 0 at c and -R at e. For radius 4 in the case
    // above the arc is about 6.28, and at uvScale 0.25 R is floor(1.57) = 1.
    float R = std::floor(radius * 2 * 3.14159265f * static_cast<float>(s) / n * s_.uvScale);
    auto uAt = [&](int j) { return s == 0 ? 0.0f : static_cast<float>(c - j) * R / static_cast<float>(s); };
    auto pair = [&](float theta, bool spiked, float u) {
        Vector2 dir(std::sin(theta), std::cos(theta));
        float h = spiked ? 0.5f : 0.0f;
        m_.vertices.push_back(V3(dir * (radius - t / 2)));
        m_.uv.push_back({u, h});
        m_.vertices.push_back(V3(dir * (radius + t / 2)));
        m_.uv.push_back({u, h + 0.5f});
    };
    const float step = 2 * 3.14159265f / n;
    for (int j = 0; j < n; ++j) {
        float theta = step * j;
        bool band = spikedAt(j);
        // Where the band changes, an extra pair at the same angle ends the previous quad with the
        // old v; otherwise that quad would blend from one band into the other.
        if (j > 0 && band != spikedAt(j - 1)) pair(theta, spikedAt(j - 1), uAt(j));
        pair(theta, band, uAt(j));
        int k = static_cast<int>(m_.vertices.size());
        // k and k + 1 don't exist yet: they are the next pair pushed, be it an extra pair, the
        // next partition's or the closing one after the loop.
        for (int i : {k - 2, k - 1, k, k, k - 1, k + 1}) m_.triangles.push_back(i);
    }
    pair(2 * 3.14159265f, spikedAt(n - 1), s == 0 ? 0.0f : static_cast<float>(c - n) * R / static_cast<float>(s));
}

void LineGeometry::Polygon(const std::vector<PolyPoint>& points) {
    auto edge = [&](const PolyPoint& a, const PolyPoint& b) {
        float len = Vector2::Distance(a.point, b.point);
        // Both corners must be flagged for the edge to carry spikes, and the grace length stays
        // plain at each end.
        if (a.addSpikes && b.addSpikes && len > 0)
            SpikedStretch(a.point, b.point, s_.polySpikesGraceArea / len, 1 - s_.polySpikesGraceArea / len);
        else
            Segment(a.point, b.point, false);
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) edge(points[i], points[i + 1]);
    // With two points the closing edge would retrace the first one, so it needs at least three.
    if (points.size() > 2) edge(points.back(), points.front());
}

void LineGeometry::Exploding(float sizeX, float sizeY, const std::vector<CrackEdge>& edges) {
    float hx = sizeX / 2, hy = sizeY / 2;
    Vector2 tl(-hx, hy), tr(hx, hy), bl(-hx, -hy), br(hx, -hy);
    Segment(tl, tr, false);
    Segment(br, bl, false);
    Segment(bl, tl, false);
    Segment(tr, br, false);
    for (const CrackEdge& e : edges) Segment(e.start, e.end, false);
    // Joins the inner ends of the cracks into a ring, the outline of the core.
    if (edges.size() >= 2) {
        for (size_t i = 0; i + 1 < edges.size(); ++i) Segment(edges[i].start, edges[i + 1].start, false);
        Segment(edges.back().start, edges.front().start, false);
    }
}

MeshData CircleFill(float radius, int partitions) {
    MeshData m;
    int n = std::max(3, partitions);
    for (int i = 0; i <= n; ++i) {
        float theta = 2 * 3.14159265f * static_cast<float>(i) / n;
        m.vertices.push_back({std::sin(theta) * radius, std::cos(theta) * radius, 0});
    }
    for (int i = 1; i < n; ++i) {
        m.triangles.push_back(0);
        m.triangles.push_back(i);
        m.triangles.push_back(i + 1);
    }
    return m;
}

MeshData PolygonFill(const std::vector<Vector2>& points) {
    MeshData m;
    if (points.size() <= 2) {
        engine::Log::Error("Not enough verts in poly!!!");
        return m;
    }
    for (Vector2 p : points) m.vertices.push_back(V3(p));
    // The indices refer to the points in their given order, so the vertices must be pushed in that
    // same order.
    m.triangles = engine::Triangulate(points);
    return m;
}

std::vector<CrackEdge> CrackEdges(Vector2 size, const std::vector<Vector2>& points) {
    std::vector<CrackEdge> out;
    float hx = size.x / 2, hy = size.y / 2;
    for (Vector2 s : points) {
        Vector2 d = s.normalized();  // zero at the centre: the crack has no length
        // Distances along d to the four border lines, in side order. A zero component of d gives a
        // non-finite value, which the loop skips along with lines behind the point. For size 4 by
        // 2 and point (1, 0) only the right side remains, at distance 1, so the crack ends at (2,
        // 0).
        float ts[4] = {(hy - s.y) / d.y, (hx - s.x) / d.x, (-hy - s.y) / d.y, (-hx - s.x) / d.x};
        float best = std::numeric_limits<float>::max();
        int side = 0;
        for (int k = 0; k < 4; ++k)
            if (std::isfinite(ts[k]) && ts[k] > 0 && ts[k] < best) best = ts[k], side = k;
        if (d == Vector2()) best = 0;
        if (best == std::numeric_limits<float>::max()) best = 0;  // outside the box: no crack length
        out.push_back(CrackEdge{side, s, s + d * best});
    }
    return out;
}

std::vector<std::vector<Vector2>> CrackPieces(Vector2 size, const std::vector<Vector2>& points) {
    std::vector<std::vector<Vector2>> polys;
    std::vector<CrackEdge> edges = CrackEdges(size, points);
    float hx = size.x / 2, hy = size.y / 2;
    // corners[k] is the clockwise end of side k, so the points are expected in clockwise order.
    const Vector2 corners[4] = {{hx, hy}, {hx, -hy}, {-hx, -hy}, {-hx, hy}};
    auto piece = [&](const CrackEdge& e1, const CrackEdge& e2) {
        std::vector<Vector2> p = {e2.end, e2.start, e1.start, e1.end};
        int guard = 0;
        // Collects the box corners between the two cracks: from top to right adds the top right
        // one, from left to top wraps from 3 to 0 and adds the top left one, and cracks on one
        // side add none. The guard ends the loop if a side is ever outside 0 to 3.
        for (int k = e1.side; k != e2.side; k = (k + 1) % 4) {
            if (++guard > 6) {
                engine::Log::Error("!!");
                break;
            }
            p.push_back(corners[k]);
        }
        polys.push_back(std::move(p));
    };
    for (size_t k = 1; k < edges.size(); ++k) piece(edges[k - 1], edges[k]);
    // One crack can't divide the box, so the list stays empty. Two give two pieces, and three give
    // three plus the core.
    if (edges.size() < 2) return polys;
    piece(edges.back(), edges.front());
    if (edges.size() < 3) return polys;
    polys.push_back(points);
    return polys;
}

}  // namespace blocklight
