#pragma once
// The meshes a block is drawn with, as plain geometry in the block's plane:
// the outline strip (a plain band and a spiked band of one texture), the
// circle fan and the polygon fill, and the crack cut of an exploding box.
// Segments of zero length add nothing, so no vertex is ever NaN.
#include <vector>

#include "engine/math/vector.h"
#include "games/blocklight/level_record.h"

namespace blocklight {

struct MeshData {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
};

struct OutlineSettings {
    float lineThickness = 0.8f;
    float uvScale = 0.25f;
    int circlePartitions = 32;
    float polySpikesGraceArea = 0.2f;
};

struct PolyPoint {
    engine::Vector2 point;
    bool addSpikes = false;
};

// A crack of an exploding box: from its point to where the ray from the
// centre through it meets the border; side 0 top, 1 right, 2 bottom, 3 left.
struct CrackEdge {
    int side = 0;
    engine::Vector2 start;
    engine::Vector2 end;
};

class LineGeometry {
public:
    explicit LineGeometry(OutlineSettings s) : s_(s) {}

    void Segment(engine::Vector2 p1, engine::Vector2 p2, bool spiked);
    void SpikedStretch(engine::Vector2 p1, engine::Vector2 p2, float min, float max);
    void SpikedStretch(engine::Vector2 p1, engine::Vector2 p2, const SpikeSetup* setup);

    // spikes: top, bottom, left, right.
    void Quad(float sizeX, float sizeY, const SpikeSetup spikes[4]);
    void Circle(float radius, float min, float max);
    void Polygon(const std::vector<PolyPoint>& points);
    void Exploding(float sizeX, float sizeY, const std::vector<CrackEdge>& edges);

    const MeshData& mesh() const { return m_; }

private:
    OutlineSettings s_;
    MeshData m_;
};

// n + 1 points around the circle from the top, clockwise, and the fan
// anchored at the top point.
MeshData CircleFill(float radius, int partitions);
// The triangulated inside; empty (and "Not enough verts in poly!!!") for
// fewer than three corners.
MeshData PolygonFill(const std::vector<engine::Vector2>& points);

// The cracks, one per point in order.
std::vector<CrackEdge> CrackEdges(engine::Vector2 size, const std::vector<engine::Vector2>& points);
// The pieces: one between each pair of consecutive cracks, the closing one,
// and with three or more cracks the core polygon of the crack points.
std::vector<std::vector<engine::Vector2>> CrackPieces(engine::Vector2 size, const std::vector<engine::Vector2>& points);

}  // namespace blocklight
