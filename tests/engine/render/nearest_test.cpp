/*
 * Compares bilinear with point filtering on a small sprite drawn at its native size. The fixture
 * sets up the camera, texture and sprite; Row then changes the filter and position, renders a
 * frame and returns six pixels across the sprite, so the tests only compare rows.
 */
#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace engine::render_test {
namespace {

// A 4 x 2 texture of distinct texels drawn at 10 pixels a unit, one texel a
// pixel: bilinear filtering at texel centres is the texels themselves.
class NativeSizeTest : public RenderTest {
  protected:
    NativeSizeTest() {
        OrthoCamera()->backgroundColor = Color::black;
        texture = std::make_shared<Texture2D>(4, 2);
        // Red rises from 0 to 210 and green falls from 200 to 60, so no two texels are equal and a
        // shift by one shows.
        for (int i = 0; i < 8; ++i)
            texture->pixels()[static_cast<size_t>(i)] =
                Color32(static_cast<uint8_t>(30 * i), static_cast<uint8_t>(200 - 20 * i), 77, 255);
        sprite = Object("sprite")->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Create(texture, Rect(0, 0, 4, 2), {0.5f, 0.5f}, 10);
    }
    std::vector<Color32> Row(FilterMode filter, float x) {
        texture->filterMode = filter;
        sprite->transform()->set_position({x, 0, 0});
        // Forces a full redraw, so that pixels from the previous filter or position cannot be
        // carried over.
        RenderSystem::Of(h.world())->ForgetLastFrame();
        const Texture2D& img = RenderFrame(h.world(), 200, 100);
        std::vector<Color32> row;
        // The sprite is centred on x = 100 and covers pixels 98 to 101; the range adds one
        // background pixel on each side.
        for (int px = 97; px < 103; ++px) row.push_back(At(img, px, 50));
        return row;
    }
    std::shared_ptr<Texture2D> texture;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(NativeSizeTest, AtTexelCentresBilinearIsTheNearestTexel) {
    const std::vector<Color32> bilinear = Row(FilterMode::Bilinear, 0);
    EXPECT_EQ(bilinear, Row(FilterMode::Point, 0));
    EXPECT_EQ(bilinear[0], Color32(0, 0, 0, 255)) << "left of the sprite";
    EXPECT_EQ(bilinear[1], texture->GetPixel(0, 0)) << "the top row (y 50 up), texel by texel";
    EXPECT_EQ(bilinear[4], texture->GetPixel(3, 0));
}

TEST_F(NativeSizeTest, HalfAPixelOffBilinearMixesNeighbours) {
    // 0.05 units at 10 pixels a unit is half a pixel. The centre of pixel 99 then falls on the
    // border of texels 0 and 1, giving the mean of their reds, (0 + 30) / 2 = 15.
    const std::vector<Color32> bilinear = Row(FilterMode::Bilinear, 0.05f);
    const Color32 a = texture->GetPixel(0, 0), b = texture->GetPixel(1, 0);
    EXPECT_NEAR(bilinear[2].r, (a.r + b.r) / 2, 1);
    EXPECT_NE(bilinear, Row(FilterMode::Point, 0.05f));
}

}  // namespace
}  // namespace engine::render_test
