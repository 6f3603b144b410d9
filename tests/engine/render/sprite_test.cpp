/*
 * Follows sprites from their description to the renderer that shows them. Bounds are checked
 * against pivot, scale and draw mode, then JSON shapes are parsed and rasterised and their pixels
 * sampled. The library tests write files into a temporary content folder and load them by name,
 * which brings in caching, shared textures and the reporting of failures. The last test names
 * sprites from scene data and so joins loading to the renderer component.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/render/content_root.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_shape.h"
#include "render_fixture.h"

namespace engine::render_test {
namespace {

// Size is the rect divided by pixels per unit, and the centre is (0.5 - pivot) times that size,
// since the pivot sits at the origin. For the third case 200 x 100 at 50 gives 4 x 2, and pivot
// (1, 1) puts the centre at (-2, -1).
TEST(SpriteBounds, PivotAndPixelsPerUnit) {
    auto tex = std::make_shared<Texture2D>(200, 100);
    struct Case {
        Vector2 pivot;
        float ppu;
        Vector3 centre, size;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, 100, {0, 0, 0}, {2, 1, 0}},
        {{0, 0}, 100, {1, 0.5f, 0}, {2, 1, 0}},
        {{1, 1}, 50, {-2, -1, 0}, {4, 2, 0}},
        {{0.25f, 0.5f}, 200, {0.25f, 0, 0}, {1, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        auto s = Sprite::Create(tex, Rect(0, 0, 200, 100), c.pivot, c.ppu);
        Bounds b = s->bounds();
        EXPECT_EQ(b.center, c.centre) << c.pivot.x << "," << c.pivot.y << " @" << c.ppu;
        EXPECT_EQ(b.size(), c.size);
    }
}

TEST(SpriteBounds, CreateRejectsBadInput) {
    EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1), {0.5f, 0.5f}), nullptr);
    auto tex = std::make_shared<Texture2D>(10, 10);
    // The rect spans x -5 to 15 and y 5 to 25, of which 0 to 10 and 5 to 10 lie on the texture.
    // Zero pixels per unit cannot be divided by, so the default of 100 takes its place.
    auto s = Sprite::Create(tex, Rect(-5, 5, 20, 20), {0.5f, 0.5f}, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect, Rect(0, 5, 10, 5)) << "clipped to the texture";
    EXPECT_EQ(s->pixelsPerUnit, 100.0f);
}

using SpriteRendererTest = RenderTest;

TEST_F(SpriteRendererTest, WorldBoundsFollowTransformAndDrawMode) {
    auto* r = Object("s", {3, 4, 0})->AddComponent<SpriteRenderer>();
    r->sprite =
        Sprite::Create(std::make_shared<Texture2D>(100, 50), Rect(0, 0, 100, 50), {0, 0}, 50);
    // 100 x 50 pixels at 50 per unit make 2 x 1 units, and the x scale of 2 makes that 4 x 1,
    // reaching from (3, 4) to (7, 5).
    r->transform()->set_localScale({2, 1, 1});
    Bounds b = r->bounds();
    EXPECT_EQ(b.min(), Vector3(3, 4, 0));
    EXPECT_EQ(b.max(), Vector3(7, 5, 0));
    r->drawMode = SpriteDrawMode::Sliced;
    // When sliced, size replaces the sprite's own 2 x 1, and the scale still applies: 3 x 3
    // becomes 6 x 3. Flipped about the pivot at x = 3, the box then runs from -3 to 3.
    r->size = {3, 3};
    EXPECT_EQ(r->bounds().max(), Vector3(9, 7, 0));
    r->flipX = true;
    EXPECT_EQ(r->bounds().min(), Vector3(-3, 4, 0)) << "flipping mirrors about the pivot";
}

// Texture row 0 is the top one, so y is turned over to let the shape checks count upwards. A full
// alpha of 255 divides to exactly 1, which allows exact comparison.
float Alpha(const Texture2D& t, int x, int yFromBottom) {
    return t.GetPixel(x, t.height() - 1 - yFromBottom).a / 255.0f;
}

TEST(SpriteShapes, FilledWhereTheShapeIsWithSoftEdges) {
    auto circle =
        ParseSpriteShape(nlohmann::json::parse(R"({"shape": "circle", "size": [41, 41]})"), "t");
    ASSERT_TRUE(circle);
    auto t = RasteriseShape(*circle);
    EXPECT_EQ(Alpha(*t, 20, 20), 1.0f);
    EXPECT_EQ(Alpha(*t, 0, 0), 0.0f);
    EXPECT_EQ(Alpha(*t, 40, 40), 0.0f);
    // Somewhere on the rim is partly covered: anti-aliased.
    bool partial = false;
    for (int x = 0; x < 41; ++x) {
        // A row 14 px off the centre meets the rim about 15 px to either side, where it slants
        // across the pixels and leaves some partly covered.
        float a = Alpha(*t, x, 20 + 14);
        partial |= a > 0.05f && a < 0.95f;
    }
    EXPECT_TRUE(partial);

    auto ring = ParseSpriteShape(
        nlohmann::json::parse(R"({"shape": "ring", "size": [40, 40], "thickness": 6})"), "t");
    auto rt = RasteriseShape(*ring);
    EXPECT_EQ(Alpha(*rt, 20, 20), 0.0f) << "a ring is hollow";
    // Two pixels up is about 17.5 from the centre, within the band between the inner radius 14 and
    // the outer radius 20.
    EXPECT_EQ(Alpha(*rt, 20, 2), 1.0f);

    auto tri =
        ParseSpriteShape(nlohmann::json::parse(R"({"shape": "triangle", "size": [40, 40]})"), "t");
    auto tt = RasteriseShape(*tri);
    EXPECT_EQ(Alpha(*tt, 20, 5), 1.0f);
    EXPECT_EQ(Alpha(*tt, 2, 38), 0.0f) << "the top corners are outside a triangle pointing up";

    auto rounded = ParseSpriteShape(
        nlohmann::json::parse(
            R"({"shape": "roundedRectangle", "size": [40, 20], "cornerRadius": 8})"),
        "t");
    auto rr = RasteriseShape(*rounded);
    EXPECT_EQ(Alpha(*rr, 0, 0), 0.0f);
    // Halfway along the bottom the edge is straight, so the 8 px corners do not reach it and the
    // pixel is fully covered.
    EXPECT_EQ(Alpha(*rr, 20, 0), 1.0f);
}

TEST(SpriteShapes, OutlineSurroundsTheFill) {
    auto s = ParseSpriteShape(
        nlohmann::json::parse(
            R"({"shape": "rectangle", "size": [20, 20], "fill": "#FF0000", "outline": "#0000FF", "outlineWidth": 3})"),
        "t");
    auto t = RasteriseShape(*s);
    EXPECT_EQ(t->GetPixel(10, 10), Color32(255, 0, 0, 255));
    // The outline lies within the 20 x 20 size: x = 1 falls in its 3 px band, while the centre
    // keeps the fill.
    EXPECT_EQ(t->GetPixel(1, 10), Color32(0, 0, 255, 255));
}

// Each entry breaks one rule, such as a missing shape, a zero or huge size, a polygon of two
// points or a glyph without text. All must give no shape and exactly one log line with the name
// passed in.
TEST(SpriteShapes, DamagedDescriptionsAreRefused) {
    const char* bad[] = {
        R"([1, 2])",
        R"({"size": [10, 10]})",
        R"({"shape": "hexagon"})",
        R"({"shape": "circle", "size": [0, 10]})",
        R"({"shape": "circle", "size": [100000, 10]})",
        R"({"shape": "circle", "size": "big"})",
        R"({"shape": "circle", "fill": "nope"})",
        R"({"shape": "polygon", "points": [[0, 0], [1, 1]]})",
        R"({"shape": "polygon", "points": [[0, 0], [1, "x"], [2, 2]]})",
        R"({"shape": "glyph"})",
    };
    testing::Harness h;  // captures the log
    for (const char* j : bad) {
        h.ClearLogs();
        EXPECT_FALSE(ParseSpriteShape(nlohmann::json::parse(j), "bad")) << j;
        EXPECT_EQ(h.LogCount("Sprite bad"), 1) << j;
    }
}

TEST(SpriteShapes, GlyphDrawsText) {
    auto s = ParseSpriteShape(
        nlohmann::json::parse(R"({"shape": "glyph", "size": [32, 32], "text": "W"})"), "t");
    ASSERT_TRUE(s);
    auto t = RasteriseShape(*s);
    int covered = 0;
    for (auto& p : t->pixels()) covered += p.a > 128;
    // A low limit out of 1024 pixels, so the check does not hang on the exact form of the letter.
    EXPECT_GT(covered, 40);
    EXPECT_EQ(Alpha(*t, 0, 0), 0.0f);
}

// Gives each test an empty sprites folder under the harness's data directory. The content root and
// the asset cache are reached through free functions and outlive the fixture, so the destructor
// resets both; otherwise a later test could be given sprites cached here.
class SpriteLibrary : public ::testing::Test {
  protected:
    SpriteLibrary() {
        root_ = std::filesystem::path(h.dataDir()) / "content";
        std::filesystem::create_directories(root_ / "sprites");
        SetRenderContentRoot(root_.string());
    }
    ~SpriteLibrary() override {
        SetRenderContentRoot("");
        ClearRenderAssetCache();
    }
    void Write(const std::string& rel, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // sprite is loaded from it.
        std::ofstream(root_ / "sprites" / rel, std::ios::binary) << text;
    }
    testing::Harness h;
    std::filesystem::path root_;
};

TEST_F(SpriteLibrary, ReadsSettingsAndCachesTheSprite) {
    Write("dot.json", R"({"shape": "circle", "size": [30, 20], "pivot": [0, 1], "pixelsPerUnit": 10,
                          "border": [2, 3, 4, 5], "filterMode": "Point"})");
    SpritePtr s = LoadSprite("dot");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect, Rect(0, 0, 30, 20));
    EXPECT_EQ(s->pivot, Vector2(0, 1));
    EXPECT_EQ(s->pixelsPerUnit, 10.0f);
    EXPECT_EQ(s->border, Vector4(2, 3, 4, 5));
    EXPECT_EQ(s->texture->filterMode, FilterMode::Point);
    EXPECT_EQ(LoadSprite("dot"), s) << "rasterised once";
}

TEST_F(SpriteLibrary, ShapesAreDrawnWhenFirstUsedAndSharedByWhatTheyDescribe) {
    // Left without its closing brace so that each file can add its own settings to the same shape.
    const std::string ring = R"({"shape": "ring", "size": [24, 24], "thickness": 5, "fill": [1, 0, 0, 1])";
    Write("a.json", ring + "}");
    Write("b.json", ring + R"(, "pivot": [0, 0]})");                 // same pixels, another sprite
    Write("point.json", ring + R"(, "filterMode": "Point"})");       // same pixels, another filter
    Write("blue.json", R"({"shape": "ring", "size": [24, 24], "thickness": 5, "fill": [0, 0, 1, 1]})");
    SpritePtr a = LoadSprite("a"), b = LoadSprite("b"), point = LoadSprite("point"),
              blue = LoadSprite("blue");
    ASSERT_TRUE(a && b && point && blue);
    EXPECT_EQ(a->texture, b->texture);
    EXPECT_NE(a->texture, point->texture);
    EXPECT_EQ(point->texture->filterMode, FilterMode::Point);
    EXPECT_NE(a->texture, blue->texture);
    EXPECT_EQ(b->pivot, Vector2(0, 0)) << "each sprite keeps its own settings";
    // Must come before any pixel is read, because the GetPixel below makes the texture draw
    // itself. The width is known without that.
    EXPECT_FALSE(a->texture->pixelsMade()) << "nothing drawn yet";
    EXPECT_EQ(a->texture->width(), 24);

    auto shape = ParseSpriteShape(nlohmann::json::parse(ring + "}"), "t");
    ASSERT_TRUE(shape);
    const std::vector<Color32> expected = RasteriseShape(*shape)->pixels();
    // Pixels are stored row by row, so (12, 1) in a 24 px wide texture is index 1 * 24 + 12 = 36.
    EXPECT_EQ(a->texture->GetPixel(12, 1), expected[1 * 24 + 12]);
    EXPECT_TRUE(a->texture->pixelsMade());
    // as_const picks the read-only pixels(), so the texture has not been written to when it is
    // asked to forget them.
    EXPECT_EQ(std::as_const(*a->texture).pixels(), expected);

    // Given back and made again, the pixels are the same; written ones stay.
    EXPECT_TRUE(a->texture->ForgetPixels());
    EXPECT_FALSE(a->texture->pixelsMade());
    EXPECT_EQ(std::as_const(*a->texture).pixels(), expected);
    blue->texture->SetPixel(0, 0, Color32(1, 2, 3, 4));
    // Refused, since drawing the shape again would lose the written pixel.
    EXPECT_FALSE(blue->texture->ForgetPixels());
    EXPECT_EQ(blue->texture->GetPixel(0, 0), Color32(1, 2, 3, 4));
    // A texture made by size alone has no shape to draw again from, so it has to keep its pixels.
    Texture2D plain(2, 2);
    EXPECT_FALSE(plain.ForgetPixels());
}

TEST_F(SpriteLibrary, AcceptsPngFilesTheProjectMade) {
    Texture2D img(4, 2);
    img.SetPixel(0, 0, Color32(255, 0, 0, 255));
    ASSERT_TRUE(img.SavePng((root_ / "sprites" / "made.png").string()));
    SpritePtr s = LoadSprite("made");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->texture->width(), 4);
    // Only this corner was set, so finding it here again shows that saving and loading keep the
    // rows in the same order.
    EXPECT_EQ(s->texture->GetPixel(0, 0), Color32(255, 0, 0, 255));
}

TEST_F(SpriteLibrary, DamagedOrMissingFilesGiveNoneAndALogLine) {
    Write("broken.json", R"({"shape": "circle", )");
    // The borders of 8 and 8 add up to 16, more than the 10 px the sprite has.
    Write("badborder.json", R"({"shape": "circle", "size": [10, 10], "border": [8, 0, 8, 0]})");
    Write("garbage.png", "not a png at all");
    for (const char* name : {"broken", "badborder", "garbage", "missing", "../escape"}) {
        h.ClearLogs();
        EXPECT_EQ(LoadSprite(name), nullptr) << name;
        EXPECT_GE(h.logs().size(), 1u) << name;
        h.ClearLogs();
        // The failure itself is remembered: the second call gives none again without a new log
        // line.
        EXPECT_EQ(LoadSprite(name), nullptr) << name;
        EXPECT_EQ(h.logs().size(), 0u) << "a failure is reported once: " << name;
    }
}

TEST_F(SpriteLibrary, SceneFieldsNameSpritesByPath) {
    Write("tile.json", R"({"shape": "rectangle", "size": [10, 10]})");
    InstallRender(h.world());
    h.AddScene("S", R"({"objects": [{"id": 1, "name": "T", "components": [{"type": "SpriteRenderer",
        "fields": {"sprite": "tile", "color": "#FF000080", "drawMode": "Tiled", "size": [2, 1],
                   "sortingLayerName": "Default", "sortingOrder": 3}}]},
        {"id": 2, "name": "U", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "nothing"}}]}]})");
    // Loading succeeds although object U names a sprite that does not exist. Its renderer is still
    // made, with no sprite, and the log names what was asked for.
    ASSERT_TRUE(h.LoadScene("S"));
    auto* r = h.world().Find("T")->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sprite, LoadSprite("tile"));
    EXPECT_EQ(r->drawMode, SpriteDrawMode::Tiled);
    EXPECT_EQ(r->sortingOrder, 3);
    // Hex 80 is 128 of 255, about 0.502, hence the tolerance.
    EXPECT_NEAR(r->color.a, 0.5f, 0.01f);
    EXPECT_EQ(h.world().Find("U")->GetComponent<SpriteRenderer>()->sprite, nullptr);
    EXPECT_TRUE(h.Logged("nothing"));
}

}  // namespace
}  // namespace engine::render_test
