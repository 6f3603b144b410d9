// Cost of one tween step over 1,000 live tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/testing/harness.h"
#include "engine/tween/install.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace {

// One iteration is one tween step; the tweens are endless, so all 1,000
// stay live throughout.
void BM_Tweens1000OneFrame(benchmark::State& state) {
    constexpr int kCount = 1000;
    engine::testing::Harness h;
    engine::World& w = h.world();
    engine::InstallTween(w);
    for (int i = 0; i < kCount; ++i) {
        engine::Transform* t = w.CreateObject("Token")->transform();
        if (i % 2)
            engine::DOLocalMove(t, {1, 2, 0}, 0.5f)->SetLoops(-1, engine::LoopType::Yoyo);
        else
            engine::DOScale(t, 1.3f, 0.25f)->SetEase(engine::Ease::InOutSine)->SetLoops(-1);
    }
    w.Step(h.dt);  // past the frame they were created in
    engine::TweenSystem* tweens = engine::TweenSystem::For(&w);
    for (auto _ : state) tweens->OnTweens();
    if (tweens->ActiveCount() != kCount) state.SkipWithError("tweens were lost");
    if (!h.logs().empty())
        state.SkipWithError(("engine logged: " + h.logs().front().message).c_str());
    state.SetItemsProcessed(state.iterations() * kCount);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCount * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Tweens1000OneFrame);

}  // namespace
