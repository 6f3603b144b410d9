// Scenes loaded with the load shortcuts and the long way (g_loadFastPaths)
// build the same objects, components and fields, and call them in the same
// order frame after frame.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_library.h"
#include "engine/data/load_fast_paths.h"
#include "engine/testing/harness.h"
#include "engine/testing/object_dump.h"
#include "trace_component.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::Trace;

namespace {

// A third execution order, after the plain recorders.
class LateRecorder : public Recorder {
    PA_TYPE(LateRecorder, Recorder)
};
PA_DEFINE_TYPE(LateRecorder, "LateRecorder", "enginetest.LateRecorder") { b.Order(50); }

// Every form an object description takes: templates with overrides, ids and
// references (by id, to a component by name and index, an id given twice,
// one that names nothing), children, transforms
// of each form, tags, layers, inactive objects, disabled components, a key
// given twice, unknown types and fields, members of the wrong kind.
const char* kBusy = R"({"objects": [
  {"id": 1, "name": "A", "tag": "Player", "layer": 5, "components": [
     {"type": "LateRecorder", "fields": {"label": "a-late", "traceUpdates": true, "target": {"ref": 4}}},
     {"type": "Recorder", "enabled": false, "fields": {"label": "a", "traceUpdates": true}},
     {"type": "EarlyRecorder", "fields": {"label": "a-early", "traceUpdates": true, "nothing": 3}}],
   "children": [
     {"id": 2, "name": "A1", "active": false, "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2}},
     {"id": 3, "name": "A2", "transform": {"scale": [1, 2, 3], "position": {"x": 4, "y": 5}},
      "components": [{"type": "Recorder", "fields": {"label": "a2", "traceUpdates": true, "target": 1}}]}]},
  {"id": 4, "template": "Token", "name": "FromTemplate", "components": [
     {"type": "Recorder", "fields": {"label": "override", "traceUpdates": true}},
     {"type": "EarlyRecorder", "fields": {"label": "added-early", "traceUpdates": true}}]},
  {"id": 5, "name": "B", "name": "B-last", "layer": "UI", "components": [
     {"type": "EarlyRecorder", "fields": {"label": "b-early", "traceUpdates": true,
                                          "target": {"ref": 1, "component": "Recorder", "index": 1}}},
     {"fields": {"label": "no type"}},
     {"type": "NoSuchType"},
     {"type": "LateRecorder", "enabled": "yes", "fields": {"label": 7, "traceUpdates": true}}]},
  {"name": 12, "active": true, "transform": {"rotation": {"x": 0, "y": 0, "z": 0.7071068, "w": 0.7071068}},
   "children": "none", "components": "none"},
  {"template": "Missing"},
  ["not an object"],
  {"id": 6, "template": "Token", "children": [
     {"name": "Under", "components": [{"type": "LateRecorder", "fields": {"label": "under", "traceUpdates": true}}]}]},
  {"id": 2, "name": "TwiceNumbered"},
  {"name": "C", "components": [{"type": "Recorder", "fields": {"label": "c", "target": 2}}],
   "children": [{"name": "C1", "components": [{"type": "Recorder", "fields": {"label": "c-none", "target": 99}}]}]}
]})";

const char* kToken = R"({"objects": [{"name": "Token", "components": [
  {"type": "Recorder", "fields": {"label": "token", "traceUpdates": true}}],
  "children": [{"name": "Dot", "components": [{"type": "LateRecorder", "fields": {"label": "dot"}}]}]}]})";

struct Played {
    std::string world;               // every object as built
    std::vector<std::string> trace;  // every callback, over frames with changes
    std::vector<std::string> logs;
};

Played LoadAndPlay(bool fastPaths) {
    g_loadFastPaths = fastPaths;
    SceneLibrary::ForgetParsedDocuments();
    Trace().clear();
    Played run;
    {
        engine::testing::Harness h;
        enginetest::RegisterTestTypes();
        RegisterType<LateRecorder>();
        h.AddTemplate("Token", kToken);
        h.AddScene("Busy", kBusy);
        h.AddScene("Busy again", kBusy);
        EXPECT_TRUE(h.LoadScene("Busy"));
        World& w = h.world();
        for (const char* root : {"A", "FromTemplate", "B-last", "GameObject", "Token", "C"})
            if (const GameObject* g = w.Find(root)) engine::testing::DumpObject(*g, run.world);
        h.Step(2);
        // Components added while the game runs, several in one frame, of
        // every order, some destroyed before the list is read again.
        GameObject* host = w.Find("A");
        for (int i = 0; i < 6; ++i) {
            Recorder* r = i % 3 == 0   ? host->AddComponent<LateRecorder>()
                          : i % 3 == 1 ? static_cast<Recorder*>(host->AddComponent<enginetest::EarlyRecorder>())
                                       : host->AddComponent<Recorder>();
            r->label = "added" + std::to_string(i);
            r->traceUpdates = true;
            if (i == 4) w.Destroy(r);
        }
        h.Step(1);
        w.Instantiate(w.Find("FromTemplate"));
        host->AddComponent<enginetest::EarlyRecorder>()->traceUpdates = true;
        h.Step(2);
        EXPECT_TRUE(h.LoadScene("Busy again"));
        h.Step(2);
        for (const auto& record : h.logs()) run.logs.push_back(record.message);
    }
    run.trace = Trace();
    g_loadFastPaths = true;
    return run;
}

TEST(LoadFastPaths, ScenesBuildAndRunAsTheLongWayBuildsAndRunsThem) {
    const Played slow = LoadAndPlay(false);
    const Played fast = LoadAndPlay(true);
    EXPECT_EQ(fast.world, slow.world);
    EXPECT_EQ(fast.trace, slow.trace);
    EXPECT_EQ(fast.logs, slow.logs);
    // The run is one that shows an order: every kind was called.
    ASSERT_FALSE(slow.world.empty());
    // An id given twice names the object built last with it.
    const size_t c = slow.world.find("label=\"c\"");
    ASSERT_NE(c, std::string::npos) << slow.world;
    const size_t lineStart = slow.world.rfind('\n', c) + 1;
    const std::string line = slow.world.substr(lineStart, slow.world.find('\n', c) - lineStart);
    EXPECT_NE(line.find("target=\"TwiceNumbered\""), std::string::npos) << line;
    for (const char* call : {"a-early.Update", "a-late.Update", "override.Update", "added0.Update",
                             "added1.Update", "under.LateUpdate"})
        EXPECT_NE(std::find(slow.trace.begin(), slow.trace.end(), call), slow.trace.end()) << call;
}

}  // namespace
