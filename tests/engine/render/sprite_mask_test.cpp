/*
 * Renders small scenes with a sprite mask and checks single pixels of the finished frame. The
 * fixture sets up a blue background and a circle mask, each test adds squares that react to the
 * mask in their own way, and Frame() draws the result. Which colour shows at a point tells which
 * squares were cut there. The last test draws nothing and checks that the mask settings load from
 * scene data.
 */
#include <gtest/gtest.h>

#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace engine::render_test {
namespace {

const Color32 kBlue(0, 0, 255, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255),
    kWhite(255, 255, 255, 255);

// A circle mask 40 px across at the centre of a 200 x 100 frame, over a
// square 80 px across; points at the centre, 30 px right of it (in the
// square, outside the circle) and 60 px right (outside both).
class SpriteMaskTest : public RenderTest {
  protected:
    SpriteMaskTest() {
        OrthoCamera()->backgroundColor = Color(0, 0, 1, 1);
        GameObject* m = Object("mask");
        m->transform()->set_localScale({4, 4, 1});
        mask = m->AddComponent<SpriteMask>();
        mask->sprite = LoadSprite("shapes/circle");
    }
    // Scale is also the width in tens of pixels: the default 8 covers 80 px, so x from 60 to 140
    // in the 200 px frame.
    SpriteRenderer* Square(Color c, SpriteMaskInteraction interaction, int order, float scale = 8) {
        GameObject* g = Object("square");
        g->transform()->set_localScale({scale, scale, 1});
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = LoadSprite("shapes/square");
        r->color = c;
        r->maskInteraction = interaction;
        r->sortingOrder = order;
        return r;
    }
    const Texture2D& Frame() {
        // Drops what was kept of the last frame first, so a second call in one test shows the
        // change made in between.
        RenderSystem::Of(h.world())->ForgetLastFrame();
        return RenderFrame(h.world(), 200, 100);
    }
    SpriteMask* mask;
};

TEST_F(SpriteMaskTest, MaskedSpritesDrawInsideOrOutsideAndTheMaskDrawsNothing) {
    Square(Color::red, SpriteMaskInteraction::VisibleInsideMask, 0);
    // Green has the higher order and would cover red at the centre, so red there proves that green
    // was cut away.
    Square(Color::green, SpriteMaskInteraction::VisibleOutsideMask, 1);
    const Texture2D& img = Frame();
    EXPECT_EQ(At(img, 100, 50), kRed) << "inside the mask only the inside sprite";
    EXPECT_EQ(At(img, 130, 50), kGreen) << "outside it only the outside sprite";
    EXPECT_EQ(At(img, 160, 50), kBlue) << "beyond the square: the background";
}

TEST_F(SpriteMaskTest, UnmaskedSpritesIgnoreTheMask) {
    // At scale 1 the square covers only x from 95 to 105. The point at 112 is off the square but
    // still within the mask's 20 px radius.
    Square(Color::white, SpriteMaskInteraction::None, 0, 1);
    const Texture2D& img = Frame();
    EXPECT_EQ(At(img, 100, 50), kWhite);
    EXPECT_EQ(At(img, 112, 50), kBlue) << "inside the mask, which draws no colour";
}

TEST_F(SpriteMaskTest, SwitchingTheMaskOffHidesWhatShowsInsideIt) {
    Square(Color::red, SpriteMaskInteraction::VisibleInsideMask, 0);
    // At scale 2 green ends at x = 110, so 115 lies inside the mask but off green and can show
    // only red or the background.
    Square(Color::green, SpriteMaskInteraction::VisibleOutsideMask, 1, 2);
    mask->set_enabled(false);
    const Texture2D& off = Frame();
    EXPECT_EQ(At(off, 100, 50), kGreen) << "no mask: everything is outside";
    EXPECT_EQ(At(off, 115, 50), kBlue) << "the inside sprite shows nowhere";
    mask->set_enabled(true);
    const Texture2D& on = Frame();
    EXPECT_EQ(At(on, 100, 50), kRed) << "the outside sprite is hidden inside the mask";
    EXPECT_EQ(At(on, 115, 50), kRed);
}

TEST_F(SpriteMaskTest, TheCutoffDecidesWhichTexelsMask) {
    Square(Color::red, SpriteMaskInteraction::VisibleInsideMask, 0);
    // Even the circle's opaque centre has alpha 1.0, which is not above 1.0, so the mask is empty
    // and the inside sprite vanishes.
    mask->alphaCutoff = 1.0f;  // no texel is over it
    EXPECT_EQ(At(Frame(), 100, 50), kBlue);
}

// Uses a bare harness because the fixture would add a camera and a mask of its own.
TEST(SpriteMaskScene, InteractionAndCutoffLoadFromScenes) {
    testing::Harness h;
    InstallRender(h.world());
    h.AddScene("S", R"({"objects": [{"id": 1, "name": "T", "components": [
        {"type": "SpriteRenderer", "fields": {"maskInteraction": "VisibleOutsideMask"}},
        {"type": "SpriteMask", "fields": {"sprite": "shapes/circle", "alphaCutoff": 0.5}}]}]})");
    ASSERT_TRUE(h.LoadScene("S"));
    GameObject* t = h.world().Find("T");
    EXPECT_EQ(t->GetComponent<SpriteRenderer>()->maskInteraction,
              SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_FLOAT_EQ(t->GetComponent<SpriteMask>()->alphaCutoff, 0.5f);
}

}  // namespace
}  // namespace engine::render_test
