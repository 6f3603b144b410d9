// Cost of building a large scene from its JSON description.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"

namespace {

// Holds one field of each sort the loader has to handle here: an integer, a float and a reference
// to another object, which must be resolved through its id.
class BenchLoaded : public engine::Component {
    PA_TYPE(BenchLoaded, engine::Component)
public:
    int value = 0;
    float speed = 0;
    engine::Handle<engine::GameObject> target;
};

PA_DEFINE_TYPE(BenchLoaded, "BenchLoaded", "bench.BenchLoaded") {
    b.Field("value", &BenchLoaded::value);
    b.Field("speed", &BenchLoaded::speed);
    b.Field("target", &BenchLoaded::target);
}

// 100 roots of 9 children each: 1,000 objects, each with a transform and a
// component that refers to its root.
std::string SceneJson() {
    std::string json = R"({"objects": [)";
    int id = 1;
    // Writes one object and leaves its final brace off, so a root can add children before closing.
    // Positions repeat by remainder: id 20 lands at (3, 7, 0).
    auto object = [&](int rootId, int self) {
        return R"({"id": )" + std::to_string(self) + R"(, "name": "Obj)" + std::to_string(self) +
               R"(", "transform": {"position": [)" + std::to_string(self % 17) + ", " + std::to_string(self % 13) +
               R"(, 0]}, "components": [{"type": "BenchLoaded", "fields": {"value": )" + std::to_string(self) +
               R"(, "speed": 1.5, "target": {"ref": )" + std::to_string(rootId) + "}}}]";
    };
    for (int r = 0; r < 100; ++r) {
        if (r) json += ",";
        // Ids run from 1 without gaps, and each root takes ten: root 0 has id 1 and children 2 to
        // 10, root 1 has id 11. The root's id is kept because its children refer to it while the
        // counter moves on.
        const int rootId = id++;
        // Passing the same id twice makes a root's target refer to the root itself.
        json += object(rootId, rootId) + R"(, "children": [)";
        for (int c = 0; c < 9; ++c) {
            if (c) json += ",";
            json += object(rootId, id++) + "}";
        }
        json += "]}";
    }
    json += "]}";
    return json;
}

// One iteration: AddScene and LoadSceneNow into a fresh world (the world's
// setup and teardown are not timed).
void BM_LoadScene1000(benchmark::State& state) {
    engine::RegisterType<BenchLoaded>();
    // The text is built once, outside the loop, so only handing it over and loading it are timed.
    const std::string json = SceneJson();
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<engine::testing::Harness>();
        state.ResumeTiming();
        h->AddScene("Bench1000", json);
        const bool loaded = h->world().LoadSceneNow("Bench1000");
        state.PauseTiming();
        // The object count is a lower bound, but the root count must be exact: 100 roots show that
        // the children were nested and not left at the top level.
        if (!loaded || h->world().ObjectCount() < 1000 || h->world().sceneRoots().size() != 100)
            state.SkipWithError("the 1,000-object scene did not load");
        else if (!h->logs().empty())
            state.SkipWithError(("engine logged: " + h->logs().front().message).c_str());
        // Destroyed while the clock is stopped, which keeps teardown out of the result.
        h.reset();
        state.ResumeTiming();
        // SkipWithError does not end a range-based loop by itself, so a failed load has to break
        // out.
        if (state.error_occurred()) break;
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMicrosecond);

}  // namespace
