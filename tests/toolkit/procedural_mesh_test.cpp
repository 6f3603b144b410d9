// Procedural mesh utilities.
#include <gtest/gtest.h>

#include "toolkit/procedural_mesh.h"

namespace toolkit::qx {
namespace {

TEST(ProceduralMesh, QuadIndicesWithOffsetAndFlip) {
    std::vector<int> list;
    ProceduralMeshUtility::AddQuad(list, 4, false);
    // The offset 4 is added to the corner pattern 0, 1, 3 and 3, 1, 2. Flipping swaps the last two
    // indices of each triangle, which reverses the winding and so the side it faces.
    EXPECT_EQ(list, (std::vector<int>{4, 5, 7, 7, 5, 6}));
    list.clear();
    ProceduralMeshUtility::AddQuad(list, 4, true);
    EXPECT_EQ(list, (std::vector<int>{4, 7, 5, 7, 6, 5}));
    std::vector<int> array(6);
    int start = 0;
    // The array form writes at start and moves it on by 3, ready for the next triangle. The last
    // argument is an offset, so corner 2 is stored as 3.
    ProceduralMeshUtility::AddTriangle(array, start, 0, 1, 2, 1);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(array[2], 3);
}

TEST(ProceduralMesh, AQuadFacingUpAndTriangles) {
    engine::MeshPtr quad = qxQuadMeshUtility::CreateQuadMesh(EMeshCreationAxis::Up, {2, 1});
    ASSERT_EQ(quad->vertexCount(), 4);
    // The size {2, 1} is centred on the origin: x runs from -1 to 1 and z from -0.5 to 0.5, with y
    // at 0.
    const engine::Vector3 expected[4] = {{-1, 0, -0.5f}, {-1, 0, 0.5f}, {1, 0, 0.5f}, {1, 0, -0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((quad->vertices[i] - expected[i]).magnitude(), 0, 1e-6f) << i;
        EXPECT_GT(quad->normals[i].y, 0.99f);
    }
    engine::MeshPtr tri = qxTriangleMeshUtility::CreateTriangleMesh(ETriangleType::Equilateral, EMeshCreationAxis::Back);
    EXPECT_EQ(tri->triangles().size(), 3u);
    EXPECT_NEAR(tri->vertices[0].x, -0.4330127f, 1e-6f);
    EXPECT_EQ(qxMeshCreationUtility::GetMeshCreationAxisVector(EMeshCreationAxis::Left).x, -1);
}

TEST(ProceduralMesh, ColoursCopiesAndTangents) {
    engine::MeshPtr quad = qxQuadMeshUtility::CreateQuadMesh(EMeshCreationAxis::Up);
    qxMeshColorUtility::SetVertexColorAlpha(quad.get(), 0.5f);
    ASSERT_EQ(quad->colors32.size(), 4u);
    EXPECT_EQ(quad->colors32[0].r, 255);
    // 0.5 * 255 is 127.5, which is stored as 128.
    EXPECT_EQ(quad->colors32[0].a, 128);
    // Intensity changes the colour channels only, so the alpha of 128 set above must survive.
    qxMeshColorUtility::SetVertexColorIntensity(quad.get(), 0);
    EXPECT_EQ(quad->colors32[1].g, 0);
    EXPECT_EQ(quad->colors32[1].a, 128);
    engine::Mesh to;
    to.vertices = {{1, 1, 1}};
    // A null source empties the target, so its one vertex is gone afterwards.
    qxMeshCopyUtility::CopyMesh(nullptr, to);
    EXPECT_EQ(to.vertexCount(), 0);
    engine::MeshPtr copy = qxMeshCopyUtility::CopyMesh(*quad);
    EXPECT_EQ(copy->triangles(), quad->triangles());
    qxMeshTangentUtility::CalculateMeshTangents(*quad);
    ASSERT_EQ(quad->tangents.size(), 4u);
    EXPECT_NEAR(quad->tangents[0].x, 1, 1e-5f);  // u runs along +x
    engine::Mesh flat;
    flat.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // With identical texture coordinates there is no direction for u to run in. The tangent must
    // stay zero and not become the result of a division by zero.
    flat.uv = {{0, 0}, {0, 0}, {0, 0}};
    flat.set_triangles({0, 1, 2});
    flat.RecalculateNormals();
    qxMeshTangentUtility::CalculateMeshTangents(flat);  // det 0: nothing added
    EXPECT_EQ(flat.tangents[0].x, 0);
}

}  // namespace
}  // namespace toolkit::qx
