/*
 * Draws small scenes off-screen and checks single pixels for draw order, depth, lighting, overlays
 * and clipping, then checks when frames are drawn and how pictures are saved and decoded. The
 * scene tests build objects through the fixture, draw a frame at the screen's size and read pixels
 * counted from the bottom left. Overlays are locals registered by address, so a test takes them
 * off the list once it has drawn. The last test compares a whole scene with a stored picture,
 * which it can also rewrite.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "render_fixture.h"

namespace engine::render_test {
namespace {

// A screen-space panel drawn after the cameras, like a canvas.
class OverlayPanel : public DrawSource {
  public:
    Rect rect;
    Color color;
    bool clip = false;
    Rect clipRect;
    void CollectOverlay(int, int, std::vector<DrawItem>& out) override {
        DrawItem d;
        // The corners go round from bottom left by way of top left, so both triangles wind the
        // same way and share the diagonal from corner 0 to corner 2.
        for (Vector2 k : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
            DrawVertex v;
            v.position = {rect.x + rect.width * k.x, rect.y + rect.height * k.y, 0};
            v.color = color;
            d.vertices.push_back(v);
        }
        d.indices = {0, 1, 2, 0, 2, 3};
        d.hasClip = clip;
        d.clip = clipRect;
        out.push_back(d);
    }
};

using RendererTest = RenderTest;

TEST_F(RendererTest, SortedSpritesBlendOverTheBackground) {
    Camera* cam = OrthoCamera();
    cam->backgroundColor = Color(0, 0, 1, 1);
    Sprite("shapes/square", {0, 0, 0}, Color::red, 1);
    Sprite("shapes/square", {0, 0, -5}, Color(0, 1, 0, 0.5f), 0);  // nearer, but a lower order
    const Texture2D& img = RenderFrame(h.world(), 200, 100);
    // Had distance decided, the nearer half-transparent green would have come last and left about
    // half red, half green here.
    EXPECT_EQ(At(img, 100, 50), Color32(255, 0, 0, 255)) << "order 1 draws last";
    EXPECT_EQ(At(img, 5, 5), Color32(0, 0, 255, 255));
}

TEST_F(RendererTest, OpaqueDrawsFirstWithDepthWhateverItsOrder) {
    Camera* cam = OrthoCamera();
    cam->orthographic = false;
    Cube({0, 0, 5}, Color::green);  // farther, listed first
    Cube({0, 0, 0}, Color::red);
    // A transparent sprite behind the near cube is hidden by the depth buffer.
    Sprite("shapes/square", {0, 0, 2}, Color::white, 100);
    const Texture2D& img = RenderFrame(h.world(), 200, 100);
    Color32 centre = At(img, 100, 50);
    EXPECT_GT(centre.r, 0);
    // The farther cube and the white sprite both carry green, so a green of 0 shows that neither
    // reached this pixel.
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
}

TEST_F(RendererTest, LambertLightingFacesTheLight) {
    Camera* cam = OrthoCamera();
    cam->orthographic = false;
    Cube({0, 0, 0}, Color::white);
    auto* light = Object("sun")->AddComponent<Light>();
    light->transform()->set_forward(Vector3::forward);  // shines onto the face toward the camera
    Color32 lit = At(RenderFrame(h.world(), 200, 100), 100, 50);
    light->transform()->set_forward(Vector3::back);
    Color32 dark = At(RenderFrame(h.world(), 200, 100), 100, 50);
    EXPECT_EQ(lit.r, 255);
    EXPECT_NEAR(dark.r, 51, 2) << "ambient only";
}

TEST_F(RendererTest, HalfTransparentQuadHasNoSeam) {
    OrthoCamera()->backgroundColor = Color::black;
    OverlayPanel panel;
    panel.rect = Rect(10, 10, 80, 60);
    panel.color = Color(1, 1, 1, 0.5f);
    AddDrawSource(&panel);
    const Texture2D& img = RenderFrame(h.world(), 200, 100);
    // The assert below leaves the test at the first bad pixel, so the panel has to come off the
    // list before it; otherwise the list would keep the address of a dead local.
    RemoveDrawSource(&panel);
    // White at half alpha over black gives 127.5, rounded to 128. A pixel on the diagonal drawn by
    // both triangles would reach about 191, and one drawn by neither would stay 0.
    for (int y = 10; y < 70; ++y)
        for (int x = 10; x < 90; ++x) ASSERT_EQ(At(img, x, y).r, 128) << x << "," << y;
    EXPECT_EQ(At(img, 9, 40).r, 0);
    EXPECT_EQ(At(img, 90, 40).r, 0);
}

TEST_F(RendererTest, OverlaysDrawByOrderInsideTheirClip) {
    OrthoCamera()->backgroundColor = Color::black;
    struct Ordered : OverlayPanel {
        int order = 0;
        int overlayOrder() const override { return order; }
    } top, bottom;
    top.order = 5, top.rect = Rect(0, 0, 200, 100), top.color = Color::red;
    top.clip = true, top.clipRect = Rect(50, 20, 20, 10);
    bottom.order = 1, bottom.rect = Rect(0, 0, 200, 100), bottom.color = Color::green;
    // The higher order is added first: if drawing followed the order of adding, green would cover
    // red everywhere.
    AddDrawSource(&top);
    AddDrawSource(&bottom);
    const Texture2D& img = RenderFrame(h.world(), 200, 100);
    RemoveDrawSource(&top);
    RemoveDrawSource(&bottom);
    // The clip covers x 50 to 69 and y 20 to 29, so the three points lie inside it, one pixel left
    // of it and on the first row above it.
    EXPECT_EQ(At(img, 55, 25), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(img, 49, 25), Color32(0, 255, 0, 255));
    EXPECT_EQ(At(img, 55, 30), Color32(0, 255, 0, 255)) << "the clip's top edge is outside";
}

TEST_F(RendererTest, HeadlessFramesAreDrawnOnlyOnRequest) {
    OrthoCamera();
    RenderSystem* sys = RenderSystem::Of(h.world());
    ASSERT_NE(sys, nullptr);
    h.Step(3);
    EXPECT_EQ(sys->framesDrawn(), 0);
    sys->RequestFrame();
    // One request is good for one frame: the second step draws nothing, so the count stays at 1.
    h.Step(2);
    EXPECT_EQ(sys->framesDrawn(), 1);
    int presented = 0;
    sys->onFrame = [&](const Texture2D& img) {
        ++presented;
        EXPECT_EQ(img.width(), 200);
    };
    sys->presenting = true;
    h.Step(2);
    EXPECT_EQ(presented, 2);
}

TEST_F(RendererTest, ScreenshotWritesTheNextFrame) {
    OrthoCamera()->backgroundColor = Color(1, 0, 0, 1);
    std::string path = h.dataDir() + "/shots/frame.png";
    ASSERT_TRUE(SaveScreenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    h.Step();
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    auto img = Texture2D::Decode(bytes);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width(), 200);
    EXPECT_EQ(img->height(), 100);
    EXPECT_EQ(img->GetPixel(3, 3), Color32(255, 0, 0, 255));
}

TEST(TextureDecode, RefusesDamagedAndOversizedImages) {
    testing::Harness h;
    EXPECT_EQ(Texture2D::Decode({}), nullptr);
    EXPECT_EQ(Texture2D::Decode({0x89, 'P', 'N', 'G', 1, 2, 3}), nullptr);
    Texture2D big(64, 64);
    std::string path = h.dataDir() + "/big.png";
    ASSERT_TRUE(big.SavePng(path));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    EXPECT_NE(Texture2D::Decode(bytes), nullptr);
    // 64 x 64 is 4,096 pixels against a limit of 4,032, so the same bytes that just decoded are
    // refused.
    EXPECT_EQ(Texture2D::Decode(bytes, 64 * 63), nullptr) << "over the pixel limit";
    // One log entry for each refusal: empty, damaged and too large. The good decode adds none.
    EXPECT_EQ(h.LogCount("Texture decode"), 3);
}

// One small scene drawn off-screen and compared with the picture this
// project made of it (PA_UPDATE_GOLDEN=1 rewrites the picture).
TEST_F(RendererTest, SmallSceneMatchesTheGoldenImage) {
    BuildSmallScene();
    const Texture2D& img = RenderFrame(h.world(), 120, 80);
    const std::string golden =
        std::string(PA_SOURCE_DIR) + "/tests/engine/render/golden/small_scene.png";
    if (const char* update = std::getenv("PA_UPDATE_GOLDEN");
        update && std::string(update) == "1") {
        ASSERT_TRUE(img.SavePng(golden));
        GTEST_SKIP() << "golden image written to " << golden;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << golden << " (run with PA_UPDATE_GOLDEN=1)";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    auto expected = Texture2D::Decode(bytes);
    ASSERT_NE(expected, nullptr);
    ASSERT_EQ(expected->width(), img.width());
    ASSERT_EQ(expected->height(), img.height());
    const int tolerance = 6;
    int off = 0;
    for (size_t i = 0; i < img.pixels().size(); ++i) {
        Color32 a = img.pixels()[i], b = expected->pixels()[i];
        // The channels widen to int before the subtraction, so a negative difference doesn't wrap.
        // A difference of 6 passes; 7 in one or more channels counts the pixel once.
        if (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
            std::abs(a.b - b.b) > tolerance || std::abs(a.a - b.a) > tolerance)
            ++off;
    }
    EXPECT_EQ(off, 0) << "pixels differing by more than " << tolerance;
    // The picture is not trivially empty: the background and the circle's red both show.
    EXPECT_EQ(At(img, 5, 40), Color32(Color(0.1f, 0.15f, 0.3f, 1)));
    // Pixel 57 is 0.3 units left of the circle's centre, on the side away from the star, which is
    // centred at 66,44. The circle's red of 0.9 is about 230.
    EXPECT_GT(At(img, 57, 40).r, 200);
}

}  // namespace
}  // namespace engine::render_test
