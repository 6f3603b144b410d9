/*
 * Checks that a property block overrides a material's values for one renderer while the material
 * itself stays shared and unchanged. Blocks are filled, handed to a renderer and judged by the
 * pixels of a rendered frame, then by reading the material back. The last test uses a block alone,
 * for its defaults and conversions.
 */
#include <gtest/gtest.h>

#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace engine::render_test {
namespace {

class PropertyBlockTest : public RenderTest {
  protected:
    SpriteRenderer* Square(Vector3 pos, MaterialPtr material) {
        auto* r = Object("square", pos)->AddComponent<SpriteRenderer>();
        r->sprite = LoadSprite("shapes/square");
        // Both squares of a test can be given the same material, which is what makes a
        // per-renderer override visible.
        r->sharedMaterial = std::move(material);
        return r;
    }
};

TEST_F(PropertyBlockTest, ABlockRecoloursOneRendererOfASharedMaterial) {
    OrthoCamera()->backgroundColor = Color::black;
    auto shared = std::make_shared<Material>(ShaderKind::UnlitSprite);
    shared->set_color(Color::green);
    SpriteRenderer* left = Square({-4, 0, 0}, shared);
    SpriteRenderer* right = Square({4, 0, 0}, shared);
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::red);
    block.SetFloat("_Squash", 0.25f);
    right->SetPropertyBlock(block);
    // Changing the caller's block after it was set must not reach the renderer: the right square
    // is still drawn red.
    block.SetColor("_Color", Color::blue);  // the renderer took a copy

    const Texture2D& img = RenderFrame(h.world(), 200, 100);
    // At 10 pixels a unit around the centre x = 100, the squares at -4 and 4 units are centred on
    // pixels 60 and 140.
    EXPECT_EQ(At(img, 60, 50), Color32(0, 255, 0, 255)) << "no block: the material's colour";
    EXPECT_EQ(At(img, 140, 50), Color32(255, 0, 0, 255)) << "the block's colour";
    EXPECT_EQ(left->sharedMaterial, shared);
    EXPECT_EQ(right->sharedMaterial, shared) << "no copy of the material is made";
    EXPECT_EQ(shared->color(), Color::green);
    // A value set through the block stays out of the material.
    EXPECT_FALSE(shared->HasProperty("_Squash"));

    MaterialPropertyBlock read;
    // Reading fills the caller's block with what the renderer holds, including values no pixel
    // shows.
    right->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat("_Squash"), 0.25f);
    EXPECT_EQ(read.GetColor("_Color"), Color::red);
    EXPECT_FALSE(left->HasPropertyBlock());

    // The material edited later shows through wherever the block is silent.
    shared->SetColor("_Color", Color::white);
    // With the block gone the right square falls back to the material, which has just turned
    // white.
    right->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(right->HasPropertyBlock());
    // Makes the next frame draw everything anew, so the white pixel cannot depend on what was kept
    // from the first.
    RenderSystem::Of(h.world())->ForgetLastFrame();
    const Texture2D& after = RenderFrame(h.world(), 200, 100);
    EXPECT_EQ(At(after, 140, 50), Color32(255, 255, 255, 255)) << "an empty block removes it";
}

TEST_F(PropertyBlockTest, ABlockReplacesAMeshTexture) {
    OrthoCamera()->backgroundColor = Color::black;
    GameObject* g = Object("quad");
    g->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateQuad();
    auto* r = g->AddComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>(ShaderKind::UnlitTexture);
    auto white = std::make_shared<Texture2D>(2, 2);
    // New textures are filled by hand so that each has one flat colour, whatever texel is sampled.
    for (Color32& p : white->pixels()) p = Color32(255, 255, 255, 255);
    shared->set_mainTexture(white);
    r->sharedMaterial = shared;
    auto yellow = std::make_shared<Texture2D>(2, 2);
    for (Color32& p : yellow->pixels()) p = Color32(255, 255, 0, 255);
    MaterialPropertyBlock block;
    // The block uses the name under which the material keeps its main texture. Yellow differs from
    // white in blue alone, so the zero blue at the centre shows which texture was used.
    block.SetTexture("_MainTex", yellow);
    r->SetPropertyBlock(block);

    const Texture2D& img = RenderFrame(h.world(), 200, 100);
    EXPECT_EQ(At(img, 100, 50), Color32(255, 255, 0, 255));
    // The override applies while drawing; the material still holds the white texture.
    EXPECT_EQ(shared->mainTexture(), white);
}

TEST(MaterialPropertyBlock, MissingValuesReadAsDefaults) {
    MaterialPropertyBlock b;
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(b.GetColor("_Color"), Color::clear);
    EXPECT_EQ(b.GetFloat("_Radius"), 0.0f);
    EXPECT_EQ(b.GetTexture("_MainTex"), nullptr);
    b.SetInt("_Mode", 3);
    EXPECT_EQ(b.GetInt("_Mode"), 3);
    // An integer is stored as a float, so it is found under that type as well.
    EXPECT_TRUE(b.HasFloat("_Mode"));
    b.SetFloat("_Huge", 1e30f);
    // 1e30 is far outside the range of int, where a plain conversion is undefined in C++; it reads
    // as 0.
    EXPECT_EQ(b.GetInt("_Huge"), 0);
    b.Clear();
    EXPECT_TRUE(b.isEmpty());
}

}  // namespace
}  // namespace engine::render_test
