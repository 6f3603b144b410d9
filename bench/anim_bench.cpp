// Cost of evaluating an animator with the race body's 13 layers.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/controller_json.h"
#include "engine/anim/install.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"

namespace {

// Layer i plays a looping clip that moves and turns bone i; every layer
// above the first weighs a half, so each blends over the ones below.
std::string ThirteenLayers() {
    std::string clips, layers;
    for (int i = 0; i < 13; ++i) {
        std::string n = std::to_string(i);
        std::string bone = "Bone" + n;
        if (i) clips += ",", layers += ",";
        clips +=
            R"({"name": "C)" + n + R"(", "length": 1, "wrapMode": "loop", "curves": [
            {"path": ")" +
            bone +
            R"(", "type": "Transform", "property": "localPosition.x", "keys": [[0, 0], [0.5, 1], [1, 0]]},
            {"path": ")" +
            bone +
            R"(", "type": "Transform", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]},
            {"path": "Bone0", "type": "Transform", "property": "localScale.y", "keys": [[0, 1], [1, 2]]}]})";
        layers += R"({"name": "L)" + n +
                  R"(", "weight": 0.5, "defaultState": "S", "states": [{"name": "S", "clip": "C)" +
                  n + R"("}]})";
    }
    return R"({"clips": [)" + clips + R"(], "layers": [)" + layers + "]}";
}

// One iteration is 10,000 evaluations of one frame step each.
void BM_Animator13Layers(benchmark::State& state) {
    constexpr int kEvaluations = 10000;
    engine::testing::Harness h;
    engine::InstallAnim(h.world());
    engine::GameObject* body = h.world().CreateObject("Body");
    for (int i = 0; i < 13; ++i) h.world().CreateObject("Bone" + std::to_string(i), body);
    auto* animator = body->AddComponent<engine::Animator>();
    animator->set_runtimeAnimatorController(engine::ParseController(ThirteenLayers(), "bench"));
    if (animator->layerCount() != 13) state.SkipWithError("controller did not load");
    for (auto _ : state)
        for (int i = 0; i < kEvaluations; ++i) animator->Update(h.dt);
    if (!h.logs().empty())
        state.SkipWithError(("engine logged: " + h.logs().front().message).c_str());
    state.SetItemsProcessed(state.iterations() * kEvaluations);
    state.counters["ns_per_evaluation"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kEvaluations * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Animator13Layers)->Unit(benchmark::kMillisecond);

}  // namespace
