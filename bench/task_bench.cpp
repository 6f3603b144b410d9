// Cost of resuming tasks that wait for the next frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/task.h"
#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"

namespace {

class BenchTaskHost : public engine::Component {
    PA_TYPE(BenchTaskHost, engine::Component)
};

PA_DEFINE_TYPE(BenchTaskHost, "BenchTaskHost", "bench.BenchTaskHost") {}

engine::Task WaitFrames(int frames, int* resumed) {
    for (int i = 0; i < frames; ++i) {
        co_await engine::Wait::NextFrame();
        ++*resumed;
    }
}

engine::Task WaitForever(int* resumed) {
    for (;;) {
        co_await engine::Wait::NextFrame();
        ++*resumed;
    }
}

void FailOnLogs(benchmark::State& state, const engine::testing::Harness& h) {
    if (!h.logs().empty()) state.SkipWithError(("engine logged: " + h.logs().front().message).c_str());
}

// One task waits for the next frame 10,000 times; one iteration is those
// 10,000 frames, so each resumption carries a whole (otherwise empty) frame.
void BM_TaskWait10kFrames(benchmark::State& state) {
    constexpr int kFrames = 10000;
    engine::RegisterType<BenchTaskHost>();
    engine::testing::Harness h;
    engine::World& w = h.world();
    auto* host = w.CreateObject("Host")->AddComponent<BenchTaskHost>();
    for (auto _ : state) {
        int resumed = 0;
        engine::TaskHandle task = w.StartTask(host, WaitFrames(kFrames, &resumed));
        for (int i = 0; i < kFrames; ++i) w.Step(h.dt);
        if (resumed != kFrames || task.IsRunning()) {
            state.SkipWithError("the task was not resumed once per frame");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    FailOnLogs(state, h);
}
BENCHMARK(BM_TaskWait10kFrames)->Unit(benchmark::kMillisecond);

// 10,000 tasks on one host, each resumed once per frame; one iteration is
// one frame, so the frame's own cost is spread thin over the resumptions.
void BM_Resume10kTasksPerFrame(benchmark::State& state) {
    constexpr int kTasks = 10000;
    engine::RegisterType<BenchTaskHost>();
    engine::testing::Harness h;
    engine::World& w = h.world();
    auto* host = w.CreateObject("Host")->AddComponent<BenchTaskHost>();
    int resumed = 0;
    for (int i = 0; i < kTasks; ++i) w.StartTask(host, WaitForever(&resumed));
    w.Step(h.dt);
    resumed = 0;
    for (auto _ : state) w.Step(h.dt);
    if (resumed != static_cast<int>(state.iterations()) * kTasks)
        state.SkipWithError("not every task was resumed once per frame");
    state.SetItemsProcessed(state.iterations() * kTasks);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTasks,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    FailOnLogs(state, h);
}
BENCHMARK(BM_Resume10kTasksPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
