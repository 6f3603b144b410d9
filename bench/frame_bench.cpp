// Cost of the frame loop itself and of the per-component update pass.
#include <benchmark/benchmark.h>

#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"

namespace {

class BenchTicker : public engine::Component {
    PA_TYPE(BenchTicker, engine::Component)
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

}  // namespace

PA_DEFINE_TYPE(BenchTicker, "BenchTicker", "bench.BenchTicker") {}

namespace {

void FailOnLogs(benchmark::State& state, const engine::testing::Harness& h) {
    if (!h.logs().empty()) state.SkipWithError(("engine logged: " + h.logs().front().message).c_str());
}

// One iteration is one frame of a world with no objects.
void BM_EmptyFrame(benchmark::State& state) {
    engine::testing::Harness h;
    for (auto _ : state) h.world().Step(h.dt);
    FailOnLogs(state, h);
}
BENCHMARK(BM_EmptyFrame);

// One iteration is one frame over 10,000 objects, each with one updating
// component; ns_per_update is the frame time spread over the components.
void BM_FrameWith10kUpdates(benchmark::State& state) {
    constexpr int kCount = 10000;
    engine::RegisterType<BenchTicker>();
    engine::testing::Harness h;
    engine::World& w = h.world();
    std::vector<BenchTicker*> tickers;
    tickers.reserve(kCount);
    for (int i = 0; i < kCount; ++i)
        tickers.push_back(w.CreateObject("Ticker")->AddComponent<BenchTicker>());
    w.Step(h.dt);  // runs Start once, outside the measurement
    const int before = tickers.front()->ticks;
    for (auto _ : state) w.Step(h.dt);
    if (tickers.back()->ticks - before != static_cast<int>(state.iterations()))
        state.SkipWithError("not every component updated once per frame");
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    FailOnLogs(state, h);
}
BENCHMARK(BM_FrameWith10kUpdates);

}  // namespace
