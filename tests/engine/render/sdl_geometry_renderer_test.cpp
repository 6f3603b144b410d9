// The accelerated back end draws the same list as the software rasteriser
// and the two pictures agree: through SDL's software renderer (no display
// needed) and, where the machine has it, through OpenGL on SDL's offscreen
// driver. What it cannot draw it refuses as a whole, drawing nothing.
#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_mask.h"
#include "render_fixture.h"
#include "sdl_backend_fixture.h"

namespace engine::render_test {
namespace {

// A screen-space quad, as a canvas hands it over.
class OverlayQuad : public DrawSource {
  public:
    OverlayQuad(Rect r, Color c) : rect(r), color(c) { AddDrawSource(this); }
    ~OverlayQuad() override { RemoveDrawSource(this); }
    Rect rect;
    Color color, colorTop;  // colorTop: shaded top edge when its alpha is above 0
    TexturePtr texture;
    Vector2 uvMax{1, 1};
    bool clockwise = true, twoSided = true, clip = false;
    Rect clipRect;
    void CollectOverlay(int, int, std::vector<DrawItem>& out) override {
        DrawItem d;
        d.texture = texture;
        for (Vector2 k : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
            DrawVertex v;
            v.position = {rect.x + rect.width * k.x, rect.y + rect.height * k.y, 0};
            v.color = k.y > 0 && colorTop.a > 0 ? colorTop : color;
            v.uv = {k.x * uvMax.x, k.y * uvMax.y};
            d.vertices.push_back(v);
        }
        d.indices = clockwise ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3}
                              : std::vector<uint32_t>{0, 2, 1, 0, 3, 2};
        d.twoSided = twoSided;
        d.hasClip = clip;
        d.clip = clipRect;
        out.push_back(d);
    }
};

// A checker board of side x side texels in squares of `cell` texels.
TexturePtr Checker(int side, FilterMode filter, int cell = 1) {
    auto t = std::make_shared<Texture2D>(side, side);
    t->filterMode = filter;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            t->SetPixel(x, y, (x / cell + y / cell) % 2 ? Color32(250, 250, 250, 255)
                                                        : Color32(20, 120, 40, 200));
    return t;
}

class SdlGeometryRendererTest : public RenderTest {
  protected:
    const FrameDrawList& Collect(int w, int hgt) {
        return RenderSystem::Of(h.world())->CollectFrame(w, hgt);
    }
    const Texture2D& Software() { return RenderSystem::Of(h.world())->DrawCollected(); }

    // Draws the world at w x hgt through SDL's software renderer and, where
    // there is one, OpenGL, and checks both against the software rasteriser.
    // SDL's software renderer cuts vertex positions to whole pixels and
    // samples nearest inside triangles, so it is held to a match within one
    // pixel and 24 of 255 a channel, with no 3x3 area unmatched; OpenGL
    // samples and covers pixels as the rasteriser does, and is held to the
    // same with no pixel unmatched at all.
    void ExpectBothBackEndsMatch(int w, int hgt) {
        const FrameDrawList& frame = Collect(w, hgt);
        const Texture2D& soft = Software();
        SdlSurfaceTarget sw(w, hgt);
        ASSERT_TRUE(sw.ok()) << SDL_GetError();
        ASSERT_TRUE(sw.Draw(frame)) << sw.backEnd().fallbackReason();
        const PictureDifference d = Compare(soft, sw.Picture(), 24);
        EXPECT_EQ(d.blob, 0) << "SDL's software renderer: " << d;

        SdlOffscreenGlTarget gl(w, hgt);
        if (!gl.ok()) return;  // no OpenGL here
        ASSERT_TRUE(gl.Draw(frame)) << gl.backEnd().fallbackReason();
        const PictureDifference e = Compare(soft, gl.Picture(), 24);
        EXPECT_EQ(e.pixels, 0) << "OpenGL: " << e;
    }

    // Drawn only where it changed, into a target that keeps its pixels, a
    // run of frames gives the very pictures drawn whole, and redraws little
    // when little changed: moves, a texture's new pixels, items coming and
    // going, a viewport's clear, a new background, a lost picture.
    template <class Target>
    void ExpectChangesOnlyDrawTheWholePicture(Target& whole, Target& parts) {
        parts.backEnd().set_redrawChangesOnly(true);
        const int W = 160, H = 120;
        h.world().input().screen.width = W;
        h.world().input().screen.height = H;
        Camera* cam = OrthoCamera({0, 0, -10}, 3);
        cam->backgroundColor = Color(0.1f, 0.3f, 0.2f, 1);
        SpriteRenderer* card = Sprite("ui/button", {-1, 0.5f, 0}, Color::white, 1);
        Sprite("shapes/ring", {1.5f, 1, 0}, Color(0.2f, 0.9f, 0.4f, 0.7f), 2);
        OverlayQuad label(Rect(110, 100, 40, 12), Color(1, 1, 1, 0.8f));
        label.texture = Checker(16, FilterMode::Bilinear, 2);
        auto* inset = Object("inset", {0, 0, -10})->AddComponent<Camera>();
        inset->depth = 1;
        inset->orthographic = true;
        inset->rect = Rect(0.55f, 0.05f, 0.4f, 0.4f);
        inset->backgroundColor = Color(0.3f, 0.3f, 0.3f, 1);
        const int64_t whole_area = int64_t(W) * H;
        auto frame = [&](const char* step, int64_t most) {
            SCOPED_TRACE(step);
            const FrameDrawList& f = RenderSystem::Of(h.world())->CollectFrame(W, H);
            ASSERT_TRUE(whole.Draw(f)) << whole.backEnd().fallbackReason();
            ASSERT_TRUE(parts.Draw(f)) << parts.backEnd().fallbackReason();
            const PictureDifference d = Compare(whole.Picture(), parts.Picture(), 0, nullptr, 0);
            EXPECT_EQ(d.pixels, 0) << d;
            EXPECT_LE(parts.backEnd().redrawnArea(), most);
        };
        frame("the first frame is drawn whole", whole_area);
        frame("nothing changed", 0);
        EXPECT_TRUE(parts.backEnd().redrawn().empty());
        card->transform()->set_position({-0.9f, 0.45f, 0});
        frame("a sprite moved a little", whole_area / 4);
        EXPECT_GT(parts.backEnd().redrawnArea(), 0);
        label.texture->SetPixel(3, 3, Color32(255, 0, 0, 255));
        frame("a texture's pixels changed", whole_area / 8);
        label.rect = Rect(10, 4, 40, 12);
        frame("an overlay item moved far: two places", whole_area / 4);
        SpriteRenderer* dot = Sprite("shapes/circle", {0.5f, -0.5f, 0}, Color(0.9f, 0.2f, 0.2f, 0.5f), 1);
        frame("an item came between others", whole_area / 2);
        h.world().Destroy(dot->gameObject());
        h.Step();
        frame("and went", whole_area / 2);
        inset->backgroundColor = Color(0.5f, 0.3f, 0.3f, 1);
        frame("a camera's viewport cleared anew", whole_area / 4);
        cam->backgroundColor = Color(0.3f, 0.1f, 0.1f, 1);
        frame("a new background", whole_area);
        EXPECT_EQ(parts.backEnd().redrawnArea(), whole_area);
        parts.backEnd().PictureLost();
        frame("the picture was lost", whole_area);
        EXPECT_EQ(parts.backEnd().redrawnArea(), whole_area);
    }
};

TEST_F(SdlGeometryRendererTest, TheGoldenSceneMatchesTheSoftwarePicture) {
    BuildSmallScene(false);
    ExpectBothBackEndsMatch(120, 80);
}

// Tint and alpha over other items, per-vertex shading, a clip rectangle, a
// culled back face, a point-sampled texture, a second camera with
// its own viewport that keeps the first one's picture, and a perspective
// camera's screen-parallel sprite (drawn affinely, exactly).
TEST_F(SdlGeometryRendererTest, ItemsOfEveryKindMatchTheSoftwarePicture) {
    h.world().input().screen.width = 160;
    h.world().input().screen.height = 120;
    Camera* main = OrthoCamera({0, 0, -10}, 3);
    main->backgroundColor = Color(0.1f, 0.1f, 0.2f, 1);
    main->cullingMask = ~(1 << 3);
    Sprite("shapes/circle", {-2, 1, 0}, Color(0.9f, 0.3f, 0.2f, 1));
    Sprite("shapes/square", {-1.6f, 0.8f, 0}, Color(0.2f, 0.5f, 1, 0.5f), 1);
    GameObject* inset = Object("inset", {0, 0, -10});
    auto* cam = inset->AddComponent<Camera>();
    cam->depth = 1;
    cam->fieldOfView = 50;
    cam->rect = Rect(0.55f, 0.05f, 0.4f, 0.4f);
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.3f, 0.3f, 0.3f, 1);
    cam->cullingMask = 1 << 3;
    Sprite("shapes/star", {0.3f, 0, -7}, Color::yellow)->gameObject()->set_layer(3);

    OverlayQuad tinted(Rect(10, 10, 48, 36), Color(1, 1, 1, 0.6f));
    tinted.texture = Checker(32, FilterMode::Point, 4);
    OverlayQuad shaded(Rect(30, 60, 60, 40), Color(0, 0.8f, 0.2f, 0.9f));
    shaded.colorTop = Color(0.9f, 0.1f, 0.7f, 0.5f);
    shaded.clip = true;
    shaded.clipRect = Rect(40, 50, 35, 35);
    OverlayQuad back(Rect(100, 80, 30, 30), Color::red);
    back.clockwise = false;
    back.twoSided = false;  // wound backwards: not drawn
    ExpectBothBackEndsMatch(160, 120);
}

struct RefusedCase {
    const char* name;
    void (*build)(SdlGeometryRendererTest&);
    const char* reason;
};

class RefusedFrame : public SdlGeometryRendererTest,
                     public ::testing::WithParamInterface<RefusedCase> {
  public:
    using SdlGeometryRendererTest::BuildSmallScene;
    using SdlGeometryRendererTest::Cube;
    using SdlGeometryRendererTest::Object;
    using SdlGeometryRendererTest::OrthoCamera;
    using SdlGeometryRendererTest::Sprite;
};

TEST_P(RefusedFrame, WithNothingDrawn) {
    GetParam().build(*this);
    SdlSurfaceTarget target(64, 48);
    ASSERT_TRUE(target.ok());
    EXPECT_FALSE(target.Draw(Collect(64, 48)));
    EXPECT_EQ(target.backEnd().fallbackReason(), GetParam().reason);
    EXPECT_EQ(target.Picture().GetPixel(32, 24), Color32(0, 0, 0, 0)) << "something was drawn";
}

INSTANTIATE_TEST_SUITE_P(
    SdlGeometryRenderer, RefusedFrame,
    ::testing::Values(
        RefusedCase{"OpaqueMesh", [](SdlGeometryRendererTest& t) {
                        static_cast<RefusedFrame&>(t).BuildSmallScene(true);
                    },
                    "3D items drawn with the depth buffer"},
        RefusedCase{"LitMeshInFog",
                    [](SdlGeometryRendererTest& t) {
                        auto& f = static_cast<RefusedFrame&>(t);
                        f.OrthoCamera();
                        f.Cube({0, 0, 0}, Color::white)->material()->set_renderQueue(3000);
                        f.Object("settings")->AddComponent<RenderSettings>()->fog = true;
                    },
                    "fog"},
        RefusedCase{"SpriteTiltedInPerspective",
                    [](SdlGeometryRendererTest& t) {
                        auto& f = static_cast<RefusedFrame&>(t);
                        f.OrthoCamera()->orthographic = false;
                        f.Sprite("shapes/circle", {0, 0, 0}, Color::white)
                            ->transform()
                            ->set_eulerAngles({0, 60, 0});
                    },
                    "a textured or shaded triangle seen in perspective"},
        RefusedCase{"SpriteMasks",
                    [](SdlGeometryRendererTest& t) {
                        auto& f = static_cast<RefusedFrame&>(t);
                        f.OrthoCamera();
                        f.Object("mask")->AddComponent<SpriteMask>()->sprite = LoadSprite("shapes/circle");
                        f.Sprite("shapes/square", {0, 0, 0}, Color::white)->maskInteraction =
                            SpriteMaskInteraction::VisibleInsideMask;
                    },
                    "sprite masks"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(SdlGeometryRendererTest, TextureCoordinatesPastTheEdgeAreRefused) {
    OrthoCamera();
    OverlayQuad repeated(Rect(0, 0, 20, 20), Color::white);
    repeated.texture = Checker(4, FilterMode::Bilinear);
    repeated.texture->wrapMode = TextureWrapMode::Repeat;
    repeated.uvMax = {3, 3};
    SdlSurfaceTarget target(64, 48);
    EXPECT_FALSE(target.Draw(Collect(64, 48)));
    EXPECT_EQ(target.backEnd().fallbackReason(), "texture coordinates outside the texture");
    repeated.uvMax = {1.00001f, 1};  // rounding at the edge is the edge
    EXPECT_TRUE(target.Draw(Collect(64, 48))) << target.backEnd().fallbackReason();
}

TEST_F(SdlGeometryRendererTest, TexturesAreUploadedOnceAndAgainOnlyWhenTheirPixelsChange) {
    OrthoCamera();
    OverlayQuad a(Rect(0, 0, 20, 20), Color::white), b(Rect(30, 0, 20, 20), Color::white);
    a.texture = Checker(4, FilterMode::Point);
    b.texture = Checker(8, FilterMode::Bilinear);
    SdlSurfaceTarget target(64, 48);
    SdlGeometryRenderer& backEnd = target.backEnd();
    ASSERT_TRUE(target.Draw(Collect(64, 48)));
    EXPECT_EQ(backEnd.uploads(), 2u);
    EXPECT_EQ(backEnd.texturesKept(), 2u);
    ASSERT_TRUE(target.Draw(Collect(64, 48)));
    EXPECT_EQ(backEnd.uploads(), 2u) << "an unchanged texture is not uploaded again";

    a.texture->SetPixel(0, 0, Color32(255, 0, 0, 255));
    ASSERT_TRUE(target.Draw(Collect(64, 48)));
    EXPECT_EQ(backEnd.uploads(), 3u);
    EXPECT_EQ(target.Picture().GetPixel(0, 47 - 15), Color32(255, 0, 0, 255))
        << "the new pixels are drawn";

    b.texture = Checker(8, FilterMode::Bilinear);  // the old one is gone
    ASSERT_TRUE(target.Draw(Collect(64, 48)));
    EXPECT_EQ(backEnd.uploads(), 4u);
    EXPECT_EQ(backEnd.texturesKept(), 2u) << "a texture no one holds is let go";

    backEnd.ForgetTextures();  // a device reset
    EXPECT_EQ(backEnd.texturesKept(), 0u);
    ASSERT_TRUE(target.Draw(Collect(64, 48)));
    EXPECT_EQ(backEnd.uploads(), 6u);
}

TEST_F(SdlGeometryRendererTest, DrawingOnlyWhatChangedGivesTheWholePicture) {
    SdlSurfaceTarget whole(160, 120), parts(160, 120);
    ASSERT_TRUE(whole.ok() && parts.ok());
    ExpectChangesOnlyDrawTheWholePicture(whole, parts);
}

TEST_F(SdlGeometryRendererTest, DrawingOnlyWhatChangedGivesTheWholePictureThroughOpenGl) {
    SdlOffscreenGlTarget whole(160, 120), parts(160, 120);
    if (!whole.ok() || !parts.ok()) GTEST_SKIP() << "no OpenGL on SDL's offscreen driver here";
    ExpectChangesOnlyDrawTheWholePicture(whole, parts);
}

}  // namespace
}  // namespace engine::render_test
