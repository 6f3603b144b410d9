// Cost of cloning a template into the scene and taking it down again.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"

namespace {

// The component every object of the template carries. Its two fields are filled from JSON when the
// template is built and copied again for each clone, so the timing includes one int and one string
// per object.
class BenchPart : public engine::Component {
    PA_TYPE(BenchPart, engine::Component)
public:
    int value = 0;
    std::string label;
};

PA_DEFINE_TYPE(BenchPart, "BenchPart", "bench.BenchPart") {
    b.Field("value", &BenchPart::value);
    b.Field("label", &BenchPart::label);
}

// Returns an object that is still open: the components array is closed but the object's own brace
// is not. The caller adds either "}" for a leaf or a children array and then "}".
std::string PartJson(const std::string& name, int value) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "BenchPart", "fields": {"value": )" +
           std::to_string(value) + R"(, "label": ")" + name + R"("}}])";
}

// A root with 7 children of 6 children each: 50 objects, one component each.
std::string TemplateJson() {
    // Values number the objects in depth-first order: Root 0, Branch0 1, its leaves 2 to 7,
    // Branch1 8, and so on to 49 for the last leaf.
    std::string json = R"({"objects": [)" + PartJson("Root", 0) + R"(, "children": [)";
    int value = 1;
    for (int c = 0; c < 7; ++c) {
        if (c) json += ",";
        json += PartJson("Branch" + std::to_string(c), value++) + R"(, "children": [)";
        for (int l = 0; l < 6; ++l) {
            if (l) json += ",";
            json += PartJson("Leaf" + std::to_string(l), value++) + "}";
        }
        json += "]}";
    }
    json += "]}]}";
    return json;
}

// Counts the root itself plus all its descendants. The root must not be null, so the caller tests
// the pointer first.
int CountObjects(const engine::GameObject* root) {
    int n = 1;
    for (auto* child : root->children()) n += CountObjects(child);
    return n;
}

// One iteration: Instantiate, Destroy, then the frame that flushes the
// destruction (so an empty frame's cost is included).
void BM_InstantiateDestroy50(benchmark::State& state) {
    // The template's JSON names this type, so it is registered before the template is added and
    // built.
    engine::RegisterType<BenchPart>();
    engine::testing::Harness h;
    h.AddTemplate("Bench/Tree", TemplateJson());
    engine::World& w = h.world();
    engine::GameObject* original = h.scenes().Template(w, "Bench/Tree");
    if (!original || CountObjects(original) != 50) {
        state.SkipWithError("the 50-object template did not build");
        return;
    }
    // Read after the template exists, so anything the template adds to the count is in both
    // readings and cancels out.
    const size_t objectsBefore = w.ObjectCount();
    for (auto _ : state) {
        engine::GameObject* clone = w.Instantiate(original);
        benchmark::DoNotOptimize(clone);
        w.Destroy(clone);
        w.Step(h.dt);
    }
    if (w.ObjectCount() != objectsBefore) state.SkipWithError("destroyed clones were not released");
    if (!h.logs().empty()) state.SkipWithError(("engine logged: " + h.logs().front().message).c_str());
    // Counts objects rather than clones, so the reported rate is objects per second.
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_InstantiateDestroy50);

}  // namespace
