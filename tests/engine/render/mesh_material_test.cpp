/*
 * Checks mesh geometry, material properties, and who owns the materials and meshes that components
 * draw with. The geometry tests work on a bare Mesh, while the ownership tests attach renderers
 * and filters to objects in the fixture's world. The shared fields refer to the asset itself;
 * material() and mesh() hand out a private copy that can be edited without changing it. Weak
 * pointers watch the copies, so each release is observed without keeping the object alive.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace engine::render_test {
namespace {

TEST(MeshTest, NormalsAreAveragedFaceNormals) {
    Mesh m;
    // Two triangles sharing the edge 0-2, folded 90 degrees.
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
    // The first face gives (0, 1, 0) x (1, 0, 0) = (0, 0, -1) and the second (1, 0, 0) x (0, 0, 1)
    // = (0, -1, 0). Vertices 0 and 2 belong to both, so their sum (0, -1, -1) is normalized to
    // -0.707 in y and z.
    m.set_triangles({0, 1, 2, 0, 2, 3});
    m.RecalculateNormals();
    ASSERT_EQ(m.normals.size(), 4u);
    EXPECT_EQ(m.normals[1], Vector3(0, 0, -1)) << "(v1 - v0) x (v2 - v0)";
    EXPECT_EQ(m.normals[3], Vector3(0, -1, 0));
    Vector3 shared = m.normals[0];
    EXPECT_NEAR(shared.x, 0, 1e-6f);
    EXPECT_NEAR(shared.y, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(shared.z, -std::sqrt(0.5f), 1e-5f);
}

TEST(MeshTest, BoundsAndClear) {
    Mesh m;
    m.vertices = {{-1, 2, 0}, {3, -4, 5}, {0, 0, 0}};
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds.min(), Vector3(-1, -4, 0));
    EXPECT_EQ(m.bounds.max(), Vector3(3, 2, 5));
    m.set_triangles({0, 1, 2});
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_TRUE(m.triangles().empty());
    // With no vertices left the bounds must collapse to zero size and not keep the old box.
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds.size(), Vector3::zero);
}

TEST(MeshTest, IndicesOutsideTheVerticesAreRefused) {
    testing::Harness h;
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.set_triangles({0, 1, 2});
    // Three vertices allow indices 0 to 2, so 3 is out of range.
    m.set_triangles({0, 1, 3});
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2})) << "the bad list is not taken";
    // Two indices do not make a whole triangle. This list is refused too, which brings the logged
    // messages to two.
    m.set_triangles({0, 1});
    EXPECT_EQ(m.triangles().size(), 3u);
    EXPECT_EQ(h.LogCount("Mesh"), 2);
    // Vertices removed after the indices were set: normals skip the stale triangle.
    m.vertices.pop_back();
    // Index 2 now points past the two remaining vertices. The indices are not checked again when
    // vertices change, so the recalculation itself has to guard against them.
    m.RecalculateNormals();
    EXPECT_EQ(m.normals.size(), 2u);
}

TEST(MeshTest, BuiltInCubeFacesOutward) {
    auto cube = Mesh::CreateCube();
    auto tris = cube->triangles();
    ASSERT_EQ(tris.size(), 36u);
    for (size_t t = 0; t < tris.size(); t += 3) {
        Vector3 a = cube->vertices[tris[t]], b = cube->vertices[tris[t + 1]],
                c = cube->vertices[tris[t + 2]];
        // The cross product follows the winding order. The cube is centred on the origin, so the
        // sum of the corners points from its centre to the face, and a positive dot product means
        // the face looks outward.
        Vector3 n = Vector3::Cross(b - a, c - a);
        EXPECT_GT(Vector3::Dot(n, (a + b + c) / 3), 0) << "triangle " << t / 3;
    }
    EXPECT_EQ(cube->bounds.size(), Vector3::one);
}

using MaterialTest = RenderTest;

TEST_F(MaterialTest, RendererMaterialIsAPrivateCopySharedMaterialIsNot) {
    auto shared = std::make_shared<Material>(ShaderKind::LitFog);
    shared->name = "Wall";
    shared->SetColor("_Color", Color::red);
    shared->SetFloat("_FogStart", 12);
    auto* a = Object("a")->AddComponent<MeshRenderer>();
    auto* b = Object("b")->AddComponent<MeshRenderer>();
    a->sharedMaterial = shared;
    b->sharedMaterial = shared;

    // The first access clones the shared material and puts the clone in the renderer's
    // sharedMaterial; later accesses return the same clone.
    MaterialPtr own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->color(), Color::red);
    EXPECT_EQ(own->GetFloat("_FogStart"), 12);
    EXPECT_EQ(own->name, "Wall (Instance)");
    EXPECT_EQ(a->material(), own) << "copied once";
    EXPECT_EQ(a->sharedMaterial, own) << "the renderer now draws with its copy";
    own->set_color(Color::green);
    EXPECT_EQ(shared->color(), Color::red);
    EXPECT_EQ(b->sharedMaterial->color(), Color::red);

    b->sharedMaterial->set_color(Color::blue);
    EXPECT_EQ(shared->color(), Color::blue) << "sharedMaterial edits the asset";

    // Assigning a new shared material means the next access copies that one.
    auto other = std::make_shared<Material>(ShaderKind::UnlitTexture);
    a->sharedMaterial = other;
    EXPECT_NE(a->material(), own);
    EXPECT_EQ(a->material()->shader(), ShaderKind::UnlitTexture);

    // The renderer has already moved on to a copy of the other material, so own is the last strong
    // reference to the first copy.
    std::weak_ptr<Material> watch = own;
    own.reset();
    EXPECT_TRUE(watch.expired()) << "the replaced copy is released";
    // Only a weak pointer is kept here; a strong one would hold the copy past the death of its
    // renderer.
    std::weak_ptr<Material> copy = a->material();
    h.world().Destroy(a->gameObject());
    // The step lets the destruction take effect before the copy is checked.
    h.Step();
    EXPECT_TRUE(copy.expired()) << "the copy dies with its renderer";
}

TEST(MaterialProperties, NamedValuesAndQueues) {
    Material m(ShaderKind::Particle);
    EXPECT_EQ(m.renderQueue(), 3000);
    EXPECT_FALSE(m.opaque());
    // The queue decides whether a material counts as opaque: 2450 does, the particle default of
    // 3000 does not.
    m.set_renderQueue(2450);
    EXPECT_TRUE(m.opaque());
    EXPECT_FALSE(m.HasProperty("_TintColor"));
    m.SetColor("_TintColor", Color::cyan);
    EXPECT_TRUE(m.HasProperty("_TintColor"));
    EXPECT_EQ(m.GetColor("_Missing"), Color::clear);
    m.SetTextureOffset("_FillTexture", {0.5f, 0});
    // The main texture's scale is the one stored under "_MainTex", as the read by name below
    // shows.
    m.set_mainTextureScale({2, 3});
    EXPECT_EQ(m.GetTextureOffset("_FillTexture"), Vector2(0.5f, 0));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(2, 3));
    // Setting an offset alone leaves the scale at its default of 1.
    EXPECT_EQ(m.GetTextureScale("_FillTexture"), Vector2(1, 1));
    EXPECT_EQ(Material(ShaderKind::LitFog).renderQueue(), 2000);
}

TEST_F(MaterialTest, MeshFilterOwnsAssignedMeshes) {
    auto* f = Object("m")->AddComponent<MeshFilter>();
    auto first = std::make_shared<Mesh>();
    std::weak_ptr<Mesh> watch = first;
    f->set_mesh(first);
    // With the local reference gone, the filter alone keeps the mesh alive.
    first.reset();
    EXPECT_FALSE(watch.expired());
    f->set_mesh(std::make_shared<Mesh>());
    EXPECT_TRUE(watch.expired()) << "replacing a run-time mesh releases the old one";

    auto asset = Mesh::CreateQuad();
    f->sharedMesh = asset;
    MeshPtr own = f->mesh();
    EXPECT_NE(own, asset);
    own->vertices.clear();
    EXPECT_EQ(asset->vertexCount(), 4) << "mesh() edits a copy";
}

}  // namespace
}  // namespace engine::render_test
