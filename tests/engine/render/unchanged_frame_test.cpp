// A frame that records the same as the last one drawn leaves the picture as
// it was; any change that shows (a colour, a position, a texture's pixels,
// the size) draws again.
#include <gtest/gtest.h>

#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace engine::render_test {
namespace {

// Renders a white square sprite over a black background and checks both the middle pixel and the
// renderer's report of whether the last frame was drawn again. The texture is white so that the
// sprite's tint shows unaltered. Centre() renders a 200 by 100 frame and copies out one pixel;
// Unchanged() speaks of the latest frame rendered, so it must follow the render it is meant to
// judge. The texture is set by its member initialiser, before the constructor body makes a sprite
// of it.
class UnchangedFrameTest : public RenderTest {
  protected:
    UnchangedFrameTest() {
        OrthoCamera()->backgroundColor = Color::black;
        GameObject* g = Object("square");
        sprite = g->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Create(texture, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4);
        for (Color32& p : texture->pixels()) p = Color32(255, 255, 255, 255);
    }
    bool Unchanged() { return RenderSystem::Of(h.world())->renderer().lastFrameUnchanged(); }
    Color32 Centre() {
        const Texture2D& img = RenderFrame(h.world(), 200, 100);
        return img.GetPixel(100, 50);
    }

    TexturePtr texture = std::make_shared<Texture2D>(4, 4);
    SpriteRenderer* sprite = nullptr;
};

TEST_F(UnchangedFrameTest, OnlyAVisibleChangeDrawsAgain) {
    sprite->color = Color::red;
    EXPECT_EQ(Centre(), Color32(255, 0, 0, 255));
    EXPECT_FALSE(Unchanged());
    EXPECT_EQ(Centre(), Color32(255, 0, 0, 255));
    EXPECT_TRUE(Unchanged());

    sprite->color = Color::green;  // a public field, written directly
    EXPECT_EQ(Centre(), Color32(0, 255, 0, 255));
    EXPECT_FALSE(Unchanged());

    // The sprite's pivot is the middle of the 4x4 texture, where these four texels meet, so the
    // centre turns black whichever of them is sampled.
    texture->SetPixel(1, 1, Color32(0, 0, 0, 255));
    texture->SetPixel(2, 1, Color32(0, 0, 0, 255));
    texture->SetPixel(1, 2, Color32(0, 0, 0, 255));
    texture->SetPixel(2, 2, Color32(0, 0, 0, 255));
    EXPECT_EQ(Centre(), Color32(0, 0, 0, 255)) << "the texture's new pixels show";
    EXPECT_FALSE(Unchanged());

    // At 4 pixels to a unit the square is one unit wide, so it now spans x 2.5 to 3.5. The centre
    // was black already: only Unchanged() can tell that this frame was drawn again.
    sprite->transform()->set_position({3, 0, 0});
    EXPECT_EQ(Centre(), Color32(0, 0, 0, 255));
    EXPECT_FALSE(Unchanged());
    EXPECT_EQ(Centre(), Color32(0, 0, 0, 255));
    EXPECT_TRUE(Unchanged());

    // The scene is the same as in the frame before, so the new width alone must cause the drawing.
    const Texture2D& bigger = RenderFrame(h.world(), 300, 100);
    EXPECT_EQ(bigger.width(), 300);
    EXPECT_FALSE(Unchanged());
}

// Without the call to ForgetLastFrame, the second of two equal frames would count as unchanged, as
// the test above shows.
TEST_F(UnchangedFrameTest, ForgettingTheLastFrameDrawsItAll) {
    Centre();
    RenderSystem::Of(h.world())->ForgetLastFrame();
    Centre();
    EXPECT_FALSE(Unchanged());
}

}  // namespace
}  // namespace engine::render_test
