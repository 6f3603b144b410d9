/*
 * Groups static functions by task, with the mesh or index list as the only thing passed between
 * them. Shapes come in pairs: a Create function allocates a shared mesh and passes it to the
 * MakeInto function, which can also be called directly to rebuild a mesh already in use.
 */
#pragma once
// Building and editing meshes at run time: triangle index lists, flat quads
// and triangles facing a chosen axis, vertex colours, copies and tangents.
#include <array>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/mesh.h"

namespace toolkit::qx {

// A new value needs its own row in GetMeshCreationAxisVectors, otherwise it is treated as Up.
enum class EMeshCreationAxis { Up = 0, Down = 1, Forward = 2, Back = 3, Right = 4, Left = 5 };
enum class ETriangleType { Isoceles = 0, Equilateral = 1 };

struct ProceduralMeshUtility {
    static void AddTriangle(std::vector<int>& list, int a, int b, int c, int offset = 0, bool flip = false);
    // The cursor start must be zero or more; it is updated on return.
    static void AddTriangle(std::vector<int>& array, int& start, int a, int b, int c, int offset = 0, bool flip = false);
    static void AddQuad(std::vector<int>& list, int a, int b, int c, int d, int offset = 0, bool flip = false);
    static void AddQuad(std::vector<int>& array, int& start, int a, int b, int c, int d, int offset = 0, bool flip = false);
    // Suits vertex lists with four corners per quad: offset 4 appends 4, 5, 7, 7, 5, 6 for the
    // second one.
    static void AddQuad(std::vector<int>& list, int offset = 0, bool flip = false) { AddQuad(list, 0, 1, 2, 3, offset, flip); }
};

struct qxMeshCreationUtility {
    static engine::Vector3 GetMeshCreationAxisVector(EMeshCreationAxis axis);
    // The in-plane X and Y directions, then the axis itself.
    static std::array<engine::Vector3, 3> GetMeshCreationAxisVectors(EMeshCreationAxis axis);
};

struct qxQuadMeshUtility {
    static engine::MeshPtr CreateQuadMesh(EMeshCreationAxis axis, engine::Vector2 size = {1, 1}, engine::Vector3 offset = {});
    // Replaces everything the mesh held, not just its vertices.
    static void MakeIntoAQuadMesh(engine::Mesh& mesh, EMeshCreationAxis axis, engine::Vector2 size = {1, 1},
                                  engine::Vector3 offset = {});
};

struct qxTriangleMeshUtility {
    static engine::MeshPtr CreateTriangleMesh(ETriangleType type, EMeshCreationAxis axis, engine::Vector2 size = {1, 1},
                                              engine::Vector3 offset = {});
    static void MakeIntoATriangleMesh(ETriangleType type, engine::Mesh& mesh, EMeshCreationAxis axis,
                                      engine::Vector2 size = {1, 1}, engine::Vector3 offset = {});
};

struct qxMeshColorUtility {
    static void SetVertexColor(engine::Mesh& mesh, engine::Color colour);
    // Lets a caller that recolours often reuse one buffer, whose contents are overwritten.
    static void SetVertexColor(engine::Mesh& mesh, engine::Color colour, std::vector<engine::Color32>& buffer);
    // This and the intensity setter take a pointer and do nothing on null.
    static void SetVertexColorAlpha(engine::Mesh* mesh, float alpha);
    static void SetVertexColorIntensity(engine::Mesh* mesh, float intensity);
    static std::vector<engine::Color32> CreateVertexColorBuffer(const engine::Mesh& mesh);
};

struct qxMeshCopyUtility {
    static engine::MeshPtr CopyMesh(const engine::Mesh& mesh);
    // A null source empties the target.
    static void CopyMesh(const engine::Mesh* from, engine::Mesh& to);
};

struct qxMeshTangentUtility {
    // Tangents are not kept up to date, so call it again after changing positions, UVs, normals or
    // indices.
    static void CalculateMeshTangents(engine::Mesh& mesh);
};

}  // namespace toolkit::qx
