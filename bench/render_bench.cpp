// One 540x960 frame of a busy 2D scene: 300 sprites of five shapes at
// several sizes, overlapping and sorted, and a dozen lines of world text;
// with the rasteriser's sample cache (the scene stands still) and without
// (as if every sprite moved).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/testing/harness.h"

namespace {

// The measured loop alone, for callgrind (--toggle-collect='*MeasureBusy2D*').
[[gnu::noinline]] void MeasureBusy2D(benchmark::State& state, engine::World& world) {
    engine::RenderSystem* rs = engine::RenderSystem::Of(world);
    for (auto _ : state) {
        rs->ForgetLastFrame();  // the scene stands still: draw it all anyway
        const engine::Texture2D& img = engine::RenderFrame(world, 540, 960);
        benchmark::DoNotOptimize(img.pixels().data());
    }
}

void Busy2DFrame(benchmark::State& state, bool cached) {
    if (!cached) setenv("PA_RENDER_SAMPLE_CACHE", "0", 1);  // read when the renderer is made
    engine::testing::Harness h;
    engine::World& world = h.world();
    engine::InstallRender(world);
    unsetenv("PA_RENDER_SAMPLE_CACHE");
    world.input().screen.width = 540;
    world.input().screen.height = 960;
    engine::GameObject* camObj = world.CreateObject("Main Camera");
    camObj->set_tag("MainCamera");
    camObj->transform()->set_position({0, 0, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 9.6f;

    const char* shapes[] = {"shapes/circle", "shapes/ring", "shapes/star", "shapes/triangle",
                            "ui/button"};
    engine::Random::InitState(7);
    for (int i = 0; i < 300; ++i) {
        engine::GameObject* g = world.CreateObject("s");
        g->transform()->set_position(
            {engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(-9.0f, 9.0f), 0});
        float s = engine::Random::Range(0.8f, 1.6f);
        g->transform()->set_localScale({s, s, 1});
        auto* r = g->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::LoadSprite(shapes[i % 5]);
        r->color = engine::Random::ColorHSV(0, 1, 0.5f, 1, 0.7f, 1, 0.6f, 1);
        r->sortingOrder = i % 7;
    }
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* g = world.CreateObject("t");
        g->transform()->set_position({-4.5f, 8.5f - i * 1.5f, 0});
        auto* t = g->AddComponent<engine::TextMesh>();
        t->text = "Score 12345 - Level 7";
        t->fontSize = 24;
        t->characterSize = 0.5f;
        t->sortingOrder = 10;
    }
    MeasureBusy2D(state, world);
}

void BM_Busy2DFrame(benchmark::State& state) { Busy2DFrame(state, true); }
void BM_Busy2DFrameUncached(benchmark::State& state) { Busy2DFrame(state, false); }

// PA_BENCH_ITERATIONS=N runs exactly N frames (instruction counts per frame).
benchmark::internal::Benchmark* Fixed(benchmark::internal::Benchmark* b) {
    if (const char* n = std::getenv("PA_BENCH_ITERATIONS"))
        if (std::atoi(n) > 0) b->Iterations(std::atoi(n));
    return b->Unit(benchmark::kMillisecond);
}
const bool kRegistered = (Fixed(benchmark::RegisterBenchmark("BM_Busy2DFrame", BM_Busy2DFrame)),
                          Fixed(benchmark::RegisterBenchmark("BM_Busy2DFrameUncached",
                                                             BM_Busy2DFrameUncached)),
                          true);

}  // namespace
