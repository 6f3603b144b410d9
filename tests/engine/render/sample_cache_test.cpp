/*
 * Checks that drawing with stored texture samples gives the same pixels as sampling afresh, and
 * that the store lets go of what it shouldn't keep. Two identical worlds, one with the cache
 * turned off, are changed alike and drawn in pairs, while entry and hit counts show that the cache
 * really took part. The last test drives the cache by hand through its cycle: begin a frame, ask
 * for a triangle's rows, then report the frame as drawn or dropped.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/sample_cache.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/triangle_setup.h"
#include "render_fixture.h"

namespace engine::render_test {
namespace {

// The same small scene in two worlds, one drawing with the sample cache and
// one without: every frame must be the same picture, pixel for pixel.
struct Scene {
    explicit Scene(bool cached) {
        // The variable has to be set before the harness and the render module are made, and is
        // removed right after: the environment belongs to the whole process, so a later Scene
        // would see it too.
        if (!cached) setenv("PA_RENDER_SAMPLE_CACHE", "0", 1);
        h = std::make_unique<testing::Harness>();
        World& w = h->world();
        InstallRender(w);
        unsetenv("PA_RENDER_SAMPLE_CACHE");
        w.input().screen.width = 160;
        w.input().screen.height = 120;
        GameObject* camObj = w.CreateObject("Camera");
        camObj->set_tag("MainCamera");
        camObj->transform()->set_position({0, 0, -10});
        auto* cam = camObj->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 6;
        cam->backgroundColor = Color(0.2f, 0.3f, 0.4f, 1);
        const char* shapes[] = {"shapes/circle", "shapes/ring", "shapes/star", "shapes/triangle",
                                "ui/button"};
        for (int i = 0; i < 10; ++i) {
            GameObject* g = w.CreateObject("s");
            // x runs from -6.3 to 6.03 while y cycles through -1.2, -0.2 and 0.8. Even sprites get
            // an alpha of 0.7 and odd ones 1.
            g->transform()->set_position({-6.3f + 1.37f * i, (i % 3) - 1.2f, 0});
            g->transform()->set_localScale({1 + 0.3f * (i % 4), 1 + 0.2f * (i % 3), 1});
            if (i == 7) g->transform()->set_eulerAngles({0, 0, 30});
            auto* r = g->AddComponent<SpriteRenderer>();
            r->sprite = LoadSprite(shapes[i % 5]);
            r->color = Color(1 - 0.08f * i, 0.5f, 0.1f * i, i % 2 ? 1.0f : 0.7f);
            r->sortingOrder = i % 3;
            if (i == 4) {
                r->drawMode = SpriteDrawMode::Sliced;
                r->size = {3, 1.2f};
            }
            sprites.push_back(g);
        }
        GameObject* cube = w.CreateObject("cube");
        cube->transform()->set_position({2, -3, 1});
        cube->transform()->set_eulerAngles({20, 30, 0});
        cube->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
        cube->AddComponent<MeshRenderer>()->material()->set_color(Color(0.8f, 0.7f, 0.6f, 1));
        w.CreateObject("sun")->AddComponent<Light>()->transform()->set_eulerAngles({50, -30, 0});
        GameObject* label = w.CreateObject("label");
        label->transform()->set_position({-5, 4, 0});
        auto* text = label->AddComponent<TextMesh>();
        text->text = "Cached 123";
        text->fontSize = 14;
        text->characterSize = 0.5f;
    }
    const Texture2D& Frame() {
        // An unchanged scene has to be really drawn again for its samples to be reused, so the
        // last frame is forgotten first.
        RenderSystem::Of(h->world())->ForgetLastFrame();
        return RenderFrame(h->world(), 160, 120);
    }
    const SampleCache& cache() { return RenderSystem::Of(h->world())->renderer().sampleCache(); }

    std::unique_ptr<testing::Harness> h;
    std::vector<GameObject*> sprites;
};

void ExpectSame(const Texture2D& a, const Texture2D& b, const char* when) {
    // A failed assert leaves only this helper; the calling test goes on.
    ASSERT_EQ(a.pixels().size(), b.pixels().size());
    int off = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) off += !(a.pixels()[i] == b.pixels()[i]);
    EXPECT_EQ(off, 0) << when;
}

TEST(SampleCache, CachedFramesAreThePicturesSampledAfresh) {
    Scene cached(true), fresh(false);
    ExpectSame(cached.Frame(), fresh.Frame(), "first frame: samples taken");
    EXPECT_GT(cached.cache().entries(), 0u);
    // Shows that the second world runs without the cache; otherwise the comparison would set the
    // cache against itself.
    EXPECT_EQ(fresh.cache().entries(), 0u);
    const uint64_t before = cached.cache().hits();
    ExpectSame(cached.Frame(), fresh.Frame(), "second frame: samples reused");
    EXPECT_GT(cached.cache().hits(), before);

    // Moves by whole pixels (0.1 units is one pixel here) and by a fraction,
    // a recolour and a resize: each frame still matches.
    for (Scene* s : {&cached, &fresh}) {
        // From x -6.3 to -5.8 is 5 whole pixels. The next sprite's 0.037 is 0.37 of a pixel, so
        // its pixel centres fall on other points of the texture.
        s->sprites[0]->transform()->set_position({-6.3f + 0.5f, -1.2f, 0});
        s->sprites[1]->transform()->set_position({-4.93f + 0.037f, -0.2f, 0});
        s->sprites[2]->GetComponent<SpriteRenderer>()->color = Color::green;
        s->sprites[3]->transform()->set_localScale({2.5f, 2.5f, 1});
    }
    ExpectSame(cached.Frame(), fresh.Frame(), "after the changes");
    ExpectSame(cached.Frame(), fresh.Frame(), "the changed frame again");
}

TEST(SampleCache, EntriesOfWhatIsNoLongerDrawnAreDropped) {
    Scene s(true);
    s.Frame();
    const size_t all = s.cache().entries();
    for (GameObject* g : s.sprites) g->SetActive(false);
    for (int i = 0; i < 4; ++i) s.Frame();
    EXPECT_LT(s.cache().entries(), all);
    EXPECT_LT(s.cache().bytes(), size_t{64} << 10) << "only the text's samples are left";
}

TEST(SampleCache, NothingIsKeptOverTheBudgetOrForAFrameLeftUndrawn) {
    auto texture = std::make_shared<Texture2D>(8, 8);
    for (int i = 0; i < 64; ++i)
        texture->pixels()[static_cast<size_t>(i)] = Color32(static_cast<uint8_t>(i * 4), 0, 0, 255);
    RasterState st;
    st.texture = texture.get();
    RasterVertex a, b, c;
    // Both legs are 100 pixels long, so the triangle covers about 5,000 pixels, and the texture
    // runs from 0 to 1 along each leg.
    a.x = 0, a.y = 0, b.x = 100, b.y = 0, c.x = 0, c.y = 100;
    b.u = 1, c.v = 1;
    TriangleSetup setup{};
    ASSERT_TRUE(SetupTriangle(st, a, b, c, 200, 200, setup));

    SampleCache small(1000);
    small.BeginFrame();
    EXPECT_EQ(small.Use(setup, texture->version()).samples, nullptr) << "5,000 pixels: over 1,000 bytes";

    SampleCache cache;
    cache.BeginFrame();
    SampleRows first = cache.Use(setup, texture->version());
    // A set fill asks the caller to write the samples while it draws. They can't be read back
    // within that frame, so a second request for the same triangle gets no rows.
    EXPECT_TRUE(first.samples && first.fill);
    EXPECT_EQ(cache.Use(setup, texture->version()).samples, nullptr) << "being filled this frame";
    cache.FrameDropped();
    EXPECT_EQ(cache.entries(), 0u) << "never filled";
    cache.BeginFrame();
    ASSERT_TRUE(cache.Use(setup, texture->version()).fill);
    // Reporting the frame as drawn is what makes the rows count as filled; this test writes
    // nothing into them.
    cache.FrameDrawn();
    cache.BeginFrame();
    SampleRows again = cache.Use(setup, texture->version());
    EXPECT_TRUE(again.samples && !again.fill);
    // The setup stays the same, so the texture's new version alone makes the stored rows out of
    // date.
    texture->SetPixel(0, 0, Color32(1, 2, 3, 4));
    cache.BeginFrame();
    EXPECT_TRUE(cache.Use(setup, texture->version()).fill) << "a changed texture samples again";
}

}  // namespace
}  // namespace engine::render_test
