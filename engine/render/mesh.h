#pragma once
// Meshes built at run time or read from content: vertex streams, index lists
// per sub-mesh with their topology, and bounds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector.h"

namespace engine {

enum class MeshTopology { Triangles, Quads, Lines, LineStrip, Points };

struct BoneWeight {
    float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
};

class Mesh {
  public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Color32> colors32;
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4x4> bindposes;
    Bounds bounds;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void set_subMeshCount(int count);

    // Every sub-mesh's triangles, in sub-mesh order.
    std::vector<int> triangles() const;
    // Replaces all sub-meshes with one; indices outside the vertices are refused (logged).
    void set_triangles(const std::vector<int>& indices);
    void SetTriangles(const std::vector<int>& indices, int subMesh);
    void SetIndices(const std::vector<int>& indices, MeshTopology topology, int subMesh);
    const std::vector<int>& GetIndices(int subMesh) const;
    MeshTopology GetTopology(int subMesh) const;

    // Face normal (v1 - v0) x (v2 - v0) of every triangle, averaged per vertex.
    void RecalculateNormals();
    void RecalculateBounds();
    void Clear();

    // Built-in shapes: a unit cube centred on the origin and a unit quad in the xy plane.
    static std::shared_ptr<Mesh> CreateCube();
    static std::shared_ptr<Mesh> CreateQuad();

  private:
    struct SubMesh {
        std::vector<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };
    bool ValidIndices(const std::vector<int>& indices, MeshTopology topology) const;
    std::vector<SubMesh> subMeshes_;
};
using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
