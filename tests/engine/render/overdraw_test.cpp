#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace engine::render_test {
namespace {

const Color32 kBlue(0, 0, 255, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255),
    kWhite(255, 255, 255, 255);

// What lies under a sprite that covers the whole 200 x 100 frame (a square
// of 30 units) is left out only where the cover really hides it.
class OverdrawTest : public RenderTest {
  protected:
    OverdrawTest() { OrthoCamera()->backgroundColor = Color(0, 0, 1, 1); }
    SpriteRenderer* Sprite(const char* path, Vector3 pos, float scale, Color c, int order) {
        GameObject* g = Object(path, pos);
        g->transform()->set_localScale({scale, scale, 1});
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = LoadSprite(path);
        r->color = c;
        r->sortingOrder = order;
        return r;
    }
    const Texture2D& Frame() {
        RenderSystem::Of(h.world())->ForgetLastFrame();
        return RenderFrame(h.world(), 200, 100);
    }
};

TEST_F(OverdrawTest, AnOpaqueCoverShowsAloneAndWhatIsOverItStillDraws) {
    Sprite("shapes/square", {0, 0, 0}, 4, Color::red, 0);  // 40 px across
    SpriteRenderer* cover = Sprite("shapes/square", {0, 0, 0}, 30, Color::white, 1);
    Sprite("shapes/circle", {0, 0, 0}, 2, Color::green, 2);  // 20 px across
    const Texture2D& img = Frame();
    EXPECT_EQ(At(img, 100, 50), kGreen) << "over the cover";
    EXPECT_EQ(At(img, 85, 50), kWhite) << "the red square is hidden";
    EXPECT_EQ(At(img, 2, 2), kWhite) << "so is the background";
    // Gone again, the cover hides nothing: the frame after shows what it hid.
    cover->set_enabled(false);
    const Texture2D& after = Frame();
    EXPECT_EQ(At(after, 85, 50), kRed);
    EXPECT_EQ(At(after, 2, 2), kBlue);
}

TEST_F(OverdrawTest, ACoverOfLessThanFullAlphaBlends) {
    Sprite("shapes/square", {0, 0, 0}, 4, Color::red, 0);
    Sprite("shapes/square", {0, 0, 0}, 30, Color(1, 1, 1, 0.5f), 1);
    const Texture2D& img = Frame();
    EXPECT_NEAR(At(img, 2, 2).r, 128, 1);
    EXPECT_EQ(At(img, 2, 2).b, 255);
    EXPECT_EQ(At(img, 100, 50).r, 255);
    EXPECT_NEAR(At(img, 100, 50).g, 128, 1);
}

TEST_F(OverdrawTest, ATextureWithClearTexelsHidesNothing) {
    Sprite("shapes/square", {0, 0, 0}, 4, Color::red, 0);
    // A ring 300 px across spans every row; its hole, about 200 px across,
    // holds the middle of the frame.
    Sprite("shapes/ring", {0, 0, 0}, 30, Color::white, 1);
    const Texture2D& img = Frame();
    EXPECT_EQ(At(img, 100, 50), kRed);
    EXPECT_EQ(At(img, 2, 50), kBlue);
    EXPECT_EQ(At(img, 1, 1), kWhite) << "the ring itself";
}

TEST_F(OverdrawTest, AnOpaqueMeshNearerThanTheCoverStaysInFront) {
    GameObject* cube = Object("cube", {0, 0, -2});
    cube->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
    cube->transform()->set_localScale({2, 2, 2});
    cube->AddComponent<MeshRenderer>()->material()->set_color(Color::red);
    Sprite("shapes/square", {0.5f, 0, -5}, 1, Color::green, 0);  // in front of the cube's right half
    Sprite("shapes/square", {0, 0, 0}, 30, Color::white, 1);  // behind the cube, depth-tested
    const Texture2D& img = Frame();
    const Color32 middle = At(img, 95, 50);
    EXPECT_GT(middle.r, 40);
    EXPECT_LT(middle.g, 10) << "the cube shows, not the sprite behind it";
    EXPECT_EQ(At(img, 105, 50), kGreen) << "the sprite before the cover, in front of the cube";
    EXPECT_EQ(At(img, 2, 2), kWhite);
}

TEST_F(OverdrawTest, AMaskedCoverHidesNothing) {
    Sprite("shapes/square", {0, 0, 0}, 2, Color::red, 0);
    Sprite("shapes/square", {0, 0, 0}, 30, Color::white, 1)->maskInteraction =
        SpriteMaskInteraction::VisibleInsideMask;  // no mask: drawn nowhere
    const Texture2D& img = Frame();
    EXPECT_EQ(At(img, 100, 50), kRed);
    EXPECT_EQ(At(img, 2, 2), kBlue);
}

// Plain fills are blended four pixels at a time and the rest one by one:
// every pixel of a half-transparent square comes out the same.
TEST_F(OverdrawTest, AHalfTransparentFillIsEvenAcrossItsRow) {
    Sprite("shapes/square", {0, 0, 0}, 1.3f, Color(1, 0, 0, 0.5f), 0);  // 13 px across
    const Texture2D& img = Frame();
    int x0 = 0;
    while (x0 < 200 && At(img, x0, 50) == kBlue) ++x0;
    int x1 = x0;
    while (x1 < 200 && At(img, x1, 50) == At(img, x0, 50)) ++x1;
    EXPECT_EQ(x1 - x0, 13);
    EXPECT_EQ(At(img, x1, 50), kBlue);
    EXPECT_NEAR(At(img, x0, 50).r, 128, 1);
}

}  // namespace
}  // namespace engine::render_test
