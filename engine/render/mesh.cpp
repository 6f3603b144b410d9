/*
 * Keeps a mesh's index lists consistent with its vertices and derives normals and bounds from
 * them. Index setters check a list against the vertices present at that moment, so vertices must
 * be filled in first. The vertex arrays are public and can change afterwards without a new check,
 * and derived data is refreshed only when the Recalculate methods are called. The built-in shapes
 * follow that same order: vertices, then indices, then bounds.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {

namespace {
const std::vector<int> kNoIndices;

// The divisor for the index count check. Strips and points use 1, so a list of any length passes
// for them.
int IndicesPerPrimitive(MeshTopology t) {
    switch (t) {
        case MeshTopology::Triangles:
            return 3;
        case MeshTopology::Quads:
            return 4;
        case MeshTopology::Lines:
            return 2;
        case MeshTopology::LineStrip:
        case MeshTopology::Points:
            break;
    }
    return 1;
}
}  // namespace

void Mesh::set_subMeshCount(int count) {
    // Growing adds empty triangle sub-meshes; shrinking drops the last ones with their indices.
    subMeshes_.resize(static_cast<size_t>(std::max(count, 0)));
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> out;
    // Quad sub-meshes are left out rather than split into triangles.
    for (const auto& s : subMeshes_)
        if (s.topology == MeshTopology::Triangles)
            out.insert(out.end(), s.indices.begin(), s.indices.end());
    return out;
}

// Gives the verdict for a whole list: one bad index refuses all of it, and the callers then keep
// the indices they had.
bool Mesh::ValidIndices(const std::vector<int>& indices, MeshTopology topology) const {
    if (indices.size() % static_cast<size_t>(IndicesPerPrimitive(topology)) != 0) {
        Log::Error(Concat("Mesh ", name, ": the index count ", indices.size(),
                          " does not fit the topology"));
        return false;
    }
    for (int i : indices)
        if (i < 0 || i >= vertexCount()) {
            Log::Error(Concat("Mesh ", name, ": index ", i, " is out of bounds (", vertexCount(),
                              " vertices)"));
            return false;
        }
    return true;
}

void Mesh::set_triangles(const std::vector<int>& indices) {
    if (!ValidIndices(indices, MeshTopology::Triangles)) return;
    subMeshes_.assign(1, SubMesh{indices, MeshTopology::Triangles});
}

void Mesh::SetTriangles(const std::vector<int>& indices, int subMesh) {
    SetIndices(indices, MeshTopology::Triangles, subMesh);
}

void Mesh::SetIndices(const std::vector<int>& indices, MeshTopology topology, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        // A mesh without sub-meshes accepts index 0 directly, so simple meshes need no
        // set_subMeshCount() call first.
        if (subMesh == 0 && subMeshes_.empty()) {
            subMeshes_.resize(1);
        } else {
            Log::Error(Concat("Mesh ", name, ": no sub-mesh ", subMesh));
            return;
        }
    }
    if (!ValidIndices(indices, topology)) return;
    subMeshes_[static_cast<size_t>(subMesh)] = SubMesh{indices, topology};
}

const std::vector<int>& Mesh::GetIndices(int subMesh) const {
    // The result is a reference, so an invalid sub-mesh needs a list that outlives the call; a
    // local empty vector would dangle.
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNoIndices;
    return subMeshes_[static_cast<size_t>(subMesh)].indices;
}

MeshTopology Mesh::GetTopology(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return MeshTopology::Triangles;
    return subMeshes_[static_cast<size_t>(subMesh)].topology;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices.size());
    for (const auto& s : subMeshes_) {
        if (s.topology != MeshTopology::Triangles) continue;
        for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
            auto a = static_cast<size_t>(s.indices[t]), b = static_cast<size_t>(s.indices[t + 1]),
                 c = static_cast<size_t>(s.indices[t + 2]);
            // Indices were checked when set, but vertices may have shrunk since.
            if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
            // Each face normal is normalised before it is added, so a large triangle weighs no
            // more than a small one at a shared vertex.
            Vector3 n =
                Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]).normalized();
            sum[a] += n, sum[b] += n, sum[c] += n;
        }
    }
    for (auto& n : sum) n = n.normalized();
    normals = std::move(sum);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const auto& v : vertices) lo = Vector3::Min(lo, v), hi = Vector3::Max(hi, v);
    bounds.SetMinMax(lo, hi);
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    uv2.clear();
    colors32.clear();
    boneWeights.clear();
    bindposes.clear();
    subMeshes_.clear();
    bounds = Bounds();
}

std::shared_ptr<Mesh> Mesh::CreateCube() {
    auto m = std::make_shared<Mesh>();
    m->name = "Cube";
    const Vector3 faceNormals[] = {Vector3::back,  Vector3::forward, Vector3::left,
                                   Vector3::right, Vector3::up,      Vector3::down};
    std::vector<int> tris;
    // Every face gets its own four vertices, 24 in total, because faces meeting at a corner need
    // different normals and uvs there.
    for (Vector3 n : faceNormals) {
        // Corners wound clockwise seen from outside: the face normal is Cross(v, u).
        Vector3 v = (n == Vector3::up || n == Vector3::down) ? Vector3::forward : Vector3::up;
        // For n = (0, 0, -1) and v = (0, 1, 0) this gives u = (1, 0, 0), so the first corner lands
        // at (-0.5, -0.5, -0.5) with uv (0, 0).
        Vector3 u = Vector3::Cross(n, v);
        Vector3 c = n * 0.5f;
        // Taken before the face's corners are added, so it is the index of the first of them.
        int base = m->vertexCount();
        const Vector2 corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (Vector2 k : corners) {
            m->vertices.push_back(c + u * (0.5f * k.x) + v * (0.5f * k.y));
            m->normals.push_back(n);
            m->uv.push_back({(k.x + 1) / 2, (k.y + 1) / 2});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) tris.push_back(base + i);
    }
    m->set_triangles(tris);
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    // The first triangle has edges (0, 1, 0) and (1, 1, 0) from its first corner. Their cross
    // product is (0, 0, -1), so the winding agrees with the normals assigned below.
    m->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->normals.assign(4, Vector3::back);
    m->set_triangles({0, 1, 2, 0, 2, 3});
    m->RecalculateBounds();
    return m;
}

}  // namespace engine
