// 2D physics: 200 dynamic circles dropped in a pile on a static floor,
// simulated for 600 fixed steps; reports the cost of one step.
#include <benchmark/benchmark.h>

#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/install.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/testing/harness.h"

namespace {

void BM_Physics2D_200CirclesOnAFloor_600Steps(benchmark::State& state) {
    constexpr int kCircles = 200;
    constexpr int kSteps = 600;
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::testing::Harness h;
        engine::World& w = h.world();
        engine::InstallPhysics2D(w);
        h.dt = w.time().fixedDeltaTime;  // one fixed step per frame
        engine::GameObject* floor = w.CreateObject("Floor");
        floor->AddComponent<engine::BoxCollider2D>()->size = {40, 1};
        for (int i = 0; i < kCircles; ++i) {
            engine::GameObject* g = w.CreateObject("Circle");
            g->transform()->set_position(
                {-10.0f + (i % 20) * 1.05f, 2.0f + (i / 20) * 1.05f, 0.0f});
            g->AddComponent<engine::Rigidbody2D>();
            g->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
        }
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) w.Step(h.dt);
        steps += kSteps;
        state.PauseTiming();
        if (!h.logs().empty())
            state.SkipWithError(("engine logged: " + h.logs().front().message).c_str());
        state.ResumeTiming();
    }
    // Seconds per (step x 1e-9): nanoseconds per step, as a plain number.
    state.counters["ns_per_step"] =
        benchmark::Counter(static_cast<double>(steps) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Physics2D_200CirclesOnAFloor_600Steps)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A board of 400 still colliders on static bodies of their own, under one
// parent, as a grid of tappable cells is: the cost of a fixed step in which
// nothing moved (the sync passes over every cell).
void BM_Physics2D_400StillColliders_Step(benchmark::State& state) {
    engine::testing::Harness h;
    engine::World& w = h.world();
    engine::InstallPhysics2D(w);
    h.dt = w.time().fixedDeltaTime;
    engine::GameObject* board = w.CreateObject("Board");
    for (int i = 0; i < 400; ++i) {
        engine::GameObject* g = w.CreateObject("Cell", board);
        g->transform()->set_localPosition({(i % 20) * 1.0f, (i / 20) * 1.0f, 0.0f});
        g->AddComponent<engine::BoxCollider2D>()->size = {0.9f, 0.9f};
    }
    w.Step(h.dt);
    for (auto _ : state) w.Step(h.dt);
    if (!h.logs().empty()) state.SkipWithError(("engine logged: " + h.logs().front().message).c_str());
}
BENCHMARK(BM_Physics2D_400StillColliders_Step);

}  // namespace
