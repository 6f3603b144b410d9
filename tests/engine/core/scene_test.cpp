/*
 * Checks how scenes are built from their descriptions and replaced by one another: the order of
 * callbacks, references, event bindings, waiting tasks, templates and content files. Components
 * and a scene-loaded callback write to the shared Trace(), so one list shows how their calls
 * interleave. h.LoadScene has the scene in place when it returns, whereas w.LoadScene only
 * requests it and the change comes at the end of the frame run by h.Step(). Calls that have to
 * happen inside a frame are queued with QueuePlatformCall before the step.
 */
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/events.h"
#include "engine/testing/harness.h"
#include "trace_component.h"

using namespace engine;
using enginetest::Note;
using enginetest::Recorder;
using enginetest::Trace;
using ::testing::ElementsAre;

namespace {

// Holds a bound event, as a button would.
class Clicker : public Recorder {
    PA_TYPE(Clicker, Recorder)
public:
    SerialEvent<> onClick;
    // Carries a value that a binding marked "dynamic" hands on to its target; the bindings of
    // onClick take a fixed "arg" from the description instead.
    SerialEvent<bool> onToggle;
};
PA_DEFINE_TYPE(Clicker, "Clicker", "enginetest.Clicker") {
    b.Field("onClick", &Clicker::onClick);
    b.Field("onToggle", &Clicker::onToggle);
}

// Looks itself up by type while the scene is waking.
class Finder : public Recorder {
    PA_TYPE(Finder, Recorder)
public:
    void Awake() override {
        // The base call goes first, so "finder.Awake" stands before the note in the trace.
        Recorder::Awake();
        auto* other = World::Current().FindObjectOfType(Clicker::StaticType());
        // Finding a Clicker that has not woken shows that the scene's objects are all built before
        // the first Awake. The cast holds because the search was for Clicker, which derives from
        // Recorder.
        if (other && !other->awoken()) Note("found a sleeping " + static_cast<Recorder*>(other)->label);
    }
};
PA_DEFINE_TYPE(Finder, "Finder", "enginetest.Finder") {}

// The back-to-hub chain: clean up at the end of this frame, request the load
// at the end of the next.
class BackChain : public Recorder {
    PA_TYPE(BackChain, Recorder)
public:
    void Back() {
        // The task is started with this component as its host; a task whose host is destroyed does
        // not resume.
        World::Current().StartTask(this, Run());
    }
    // Called in frame 10, this notes settings @10 and cleanup @10, then load request @11. The
    // first wait ends with the current frame. The second begins when that end has already come, so
    // it lasts until the end of the next frame.
    Task Run() {
        Note("settings @" + std::to_string(World::Current().time().frameCount));
        co_await Wait::EndOfFrame();
        Note("cleanup @" + std::to_string(World::Current().time().frameCount));
        co_await Wait::EndOfFrame();
        Note("load request @" + std::to_string(World::Current().time().frameCount));
        World::Current().LoadScene("Second");
    }
};
// Registering the method by name is what lets CallMethod find "Back".
PA_DEFINE_TYPE(BackChain, "BackChain", "enginetest.BackChain") { b.Method("Back", &BackChain::Back); }

// The ids serve only the references, which may point forward: Late names its child 3 before that
// child is described. EarlyRecorder stands third here yet wakes first. The method "Missing" and
// the type "NoSuchType" don't exist, and each should cost only itself, not the rest of the button.
const char* kFirst = R"({"objects": [
  {"id": 1, "name": "Finder", "components": [{"type": "Finder", "fields": {"label": "finder"}}]},
  {"id": 2, "name": "Late", "components": [{"type": "Recorder", "fields": {"label": "late", "target": {"ref": 3}}}],
   "children": [{"id": 3, "name": "Child", "active": false, "transform": {"position": [1, 2, 0], "rotation": [0, 0, 90]}}]},
  {"id": 4, "name": "Early", "components": [{"type": "EarlyRecorder", "fields": {"label": "early"}}]},
  {"id": 5, "name": "Button", "components": [{"type": "Clicker", "fields": {"label": "button",
     "onClick": [{"target": {"ref": 3}, "method": "SetActive", "arg": true},
                 {"target": {"ref": 2, "component": "Recorder"}, "method": "PingWith", "arg": 7},
                 {"target": {"ref": 2, "component": "Recorder"}, "method": "Missing"}],
     "onToggle": [{"target": {"ref": 2, "component": "Recorder"}, "method": "enabled", "dynamic": true}]}},
     {"type": "NoSuchType"}]}
]})";

const char* kSecond = R"({"objects": [
  {"name": "Second", "components": [{"type": "Recorder", "fields": {"label": "second"}}]}
]})";

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::RegisterTestTypes();
        RegisterType<Finder>();
        RegisterType<Clicker>();
        RegisterType<BackChain>();
        Trace().clear();
        h.AddScene("First", kFirst);
        h.AddScene("Second", kSecond);
        // Puts the loaded event into the same trace as the callbacks, so its place between Awake
        // and Start can be checked.
        h.world().AddSceneLoaded([](const SceneInfo& s, LoadSceneMode) { Note("loaded " + s.name); });
    }
    engine::testing::Harness h;
    World& w = h.world();
};

TEST_F(Scenes, LoadOrderAwakeThenLoadedThenStart) {
    ASSERT_TRUE(h.LoadScene("First"));
    h.Step();
    // The early recorder leads; the others follow in the order of the description. Awake and
    // OnEnable come in pairs for each component, and the Start calls come with the step, in the
    // same order.
    EXPECT_THAT(Trace(), ElementsAre("early.Awake", "early.OnEnable", "finder.Awake", "found a sleeping button",
                                     "finder.OnEnable", "late.Awake", "late.OnEnable", "button.Awake",
                                     "button.OnEnable", "loaded First", "early.Start", "finder.Start", "late.Start",
                                     "button.Start"));
    EXPECT_TRUE(h.Logged("Unknown component type 'NoSuchType'"));
    EXPECT_TRUE(h.Logged("Binding dropped: no method Missing"));
}

TEST_F(Scenes, FieldsReferencesTransformsAndBindingsComeFromTheDescription) {
    ASSERT_TRUE(h.LoadScene("First"));
    GameObject* late = w.Find("Late");
    auto* rec = late->GetComponent<Recorder>();
    GameObject* child = rec->target.Get();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name(), "Child");
    EXPECT_FALSE(child->activeSelf());
    // The parent has no transform in the description and sits at the origin, so the world position
    // equals the local one.
    EXPECT_NEAR(child->transform()->position().y, 2.0f, 1e-6f);
    EXPECT_NEAR(child->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    auto* button = w.Find("Button")->GetComponent<Clicker>();
    Trace().clear();
    // Runs the two bindings that were kept: SetActive(true) on the child and PingWith(7) on the
    // recorder.
    button->onClick.Invoke();
    EXPECT_TRUE(child->activeSelf());
    EXPECT_THAT(Trace(), ElementsAre("late.Ping7"));
    // The false given here reaches the property "enabled" through the dynamic binding.
    button->onToggle.Invoke(false);
    EXPECT_FALSE(rec->enabled());
}

TEST_F(Scenes, BackChainRunsOverTwoFramesAndLoadsAfterTheSecondEnd) {
    ASSERT_TRUE(h.LoadScene("First"));
    GameObject* holder = w.CreateObject("holder");
    // Held inactive until the label is set, since Awake would otherwise run inside AddComponent.
    holder->SetActive(false);
    auto* chain = holder->AddComponent<BackChain>();
    chain->label = "chain";
    holder->SetActive(true);
    h.Step();
    Trace().clear();
    // The queued call runs in the next frame, one past the current count.
    int64_t n = w.time().frameCount + 1;
    // As if a UI handler ran in frame N.
    w.QueuePlatformCall([&] { w.CallMethod(chain, "Back"); });
    h.Step();
    // The first step covers the settings and cleanup notes. This second one makes the request at
    // its end and then carries out the load.
    h.Step();
    EXPECT_EQ(w.activeScene().name, "Second");
    std::vector<std::string> want = {"settings @" + std::to_string(n), "cleanup @" + std::to_string(n),
                                     "load request @" + std::to_string(n + 1)};
    ASSERT_GE(Trace().size(), 3u);
    // Only the first three lines are compared, because the callbacks of the scene change follow
    // them.
    EXPECT_EQ(std::vector<std::string>(Trace().begin(), Trace().begin() + 3), want);
    // The old scene goes before the new one wakes.
    auto at = [&](const std::string& s) { return std::find(Trace().begin(), Trace().end(), s) - Trace().begin(); };
    EXPECT_LT(at("late.OnDestroy"), at("second.Awake"));
    EXPECT_LT(at("second.Awake"), at("loaded Second"));
}

TEST_F(Scenes, KeptObjectsSurviveAndTheirWaitsResumeAfterTheNewScenesFirstUpdate) {
    ASSERT_TRUE(h.LoadScene("First"));
    GameObject* kept = w.CreateObject("kept");
    auto* keptHost = kept->AddComponent<Recorder>();
    // Has to come before the load request is carried out, or the object would go with the old
    // scene.
    w.KeepAcrossScenes(kept);
    auto* doomedHost = w.Find("Late")->GetComponent<Recorder>();
    h.Step();
    Trace().clear();
    // Inside a frame: request the load and start both waits.
    w.QueuePlatformCall([&] {
        w.LoadScene("Second");
        // The lambda captures nothing, and has to stay so: it is a temporary that is gone once
        // this statement ends, while its coroutine is still suspended and would read captures
        // through it.
        w.StartTask(keptHost, []() -> Task {
            co_await Wait::NextFrame();
            Note("kept resumed");
        }());
        w.StartTask(doomedHost, []() -> Task {
            co_await Wait::NextFrame();
            Note("doomed resumed");
        }());
    });
    // Steps first and looks up afterwards, because "Second" exists only once the frame has ended.
    auto* second = [&]() -> Recorder* {
        h.Step();  // the load happens at the end of this frame
        return w.Find("Second")->GetComponent<Recorder>();
    }();
    // Set before the new scene's first Update, so that Update is in the trace to compare with the
    // resumed wait.
    second->traceUpdates = true;
    h.Step();
    EXPECT_NE(w.Find("kept"), nullptr);
    auto at = [&](const std::string& s) { return std::find(Trace().begin(), Trace().end(), s) - Trace().begin(); };
    EXPECT_LT(at("second.Update"), at("kept resumed"));
    // Its host belonged to the old scene, so the waiting task was dropped along with it.
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "doomed resumed"), 0);
}

TEST_F(Scenes, UnknownScenesAndSeveralRequestsInOneFrame) {
    EXPECT_FALSE(w.LoadScene("Nowhere"));
    EXPECT_TRUE(h.Logged("couldn't be loaded"));
    EXPECT_TRUE(w.LoadScene("First"));
    // Both requests are accepted with true; the later one wins when the frame ends, and First is
    // never built.
    EXPECT_TRUE(w.LoadScene("Second"));
    EXPECT_TRUE(h.Logged("replaced by a later request"));
    h.Step();
    EXPECT_EQ(w.activeScene().name, "Second");
    // Build indices count from 0 in the order the scenes were added.
    EXPECT_EQ(w.activeScene().buildIndex, 1);
}

TEST_F(Scenes, TemplatesAreInstantiatedWithOverridesAndNeverWakeThemselves) {
    // The scene's Recorder entry changes the one the template already has instead of adding a
    // second, so "red" wakes once and "token" does not appear.
    h.AddTemplate("Token", R"({"objects": [{"name": "Token", "components": [{"type": "Recorder", "fields": {"label": "token"}}],
        "children": [{"name": "Dot"}]}]})");
    h.AddScene("WithTokens", R"({"objects": [{"template": "Token", "name": "Red",
        "components": [{"type": "Recorder", "fields": {"label": "red"}}]}]})");
    ASSERT_TRUE(h.LoadScene("WithTokens"));
    // No Start lines yet, because no step has run.
    EXPECT_THAT(Trace(), ElementsAre("red.Awake", "red.OnEnable", "loaded WithTokens"));
    EXPECT_NE(w.Find("Red/Dot"), nullptr);
    EXPECT_EQ(w.Find("Token"), nullptr);  // the template itself is not in the scene
}

TEST_F(Scenes, ContentPathsThatLeaveTheFolderAreRefused) {
    EXPECT_FALSE(SceneLibrary::SafeRelativePath("../etc/passwd"));
    EXPECT_FALSE(SceneLibrary::SafeRelativePath("/abs"));
    EXPECT_FALSE(SceneLibrary::SafeRelativePath("a\\b"));
    EXPECT_TRUE(SceneLibrary::SafeRelativePath("Singletons/GameManager"));
    // The library applies the same rule on reading, giving no text for such a path.
    EXPECT_EQ(h.scenes().Text("../secret"), std::nullopt);
}

TEST_F(Scenes, ASceneFileRewrittenBetweenLoadsIsReadAnew) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(h.dataDir()) / "content";
    fs::create_directories(root / "scenes");
    // A library of its own over a temporary folder, so that the scene is read from a file the test
    // can rewrite.
    auto library = std::make_shared<SceneLibrary>(root.string());
    ASSERT_TRUE(library->LoadProjectText(R"({"scenes": ["A"]})"));
    h.world().SetSceneLibrary(library);
    // Longer, shorter, the same size with other text (far into the file, and
    // at its start), then an empty file: each load sees the text as it is.
    const std::string longer = R"({"objects": [{"name": "Longer"}]})" + std::string(70000, ' ');
    // Puts the 70000 spaces ahead of the name. "Padded" and "Latest" have six letters each, so the
    // two files are equal in size and differ only past that point.
    auto padded = [](const char* name) {
        return R"({"pad": ")" + std::string(70000, ' ') + R"(", "objects": [{"name": ")" + name + R"("}]})";
    };
    // The order matters, since each version is compared with the one before it. C and D are equal
    // in size as well, but differ near the start.
    const std::pair<std::string, const char*> versions[] = {
        {R"({"objects": [{"name": "First"}]})", "First"},
        {longer, "Longer"},
        {padded("Padded"), "Padded"},
        {padded("Latest"), "Latest"},
        {R"({"objects": [{"name": "C"}]})", "C"},
        {R"({"objects": [{"name": "D"}]})", "D"},
    };
    for (const auto& [text, name] : versions) {
        SCOPED_TRACE(name);
        // The stream is a temporary, destroyed at the end of the statement; that flushes and
        // closes the file before the scene is loaded.
        std::ofstream(root / "scenes" / "A.json", std::ios::binary | std::ios::trunc) << text;
        ASSERT_TRUE(h.LoadScene("A"));
        EXPECT_NE(h.world().Find(name), nullptr);
    }
    // Opening with trunc and writing nothing leaves a file of zero bytes.
    std::ofstream(root / "scenes" / "A.json", std::ios::binary | std::ios::trunc);
    h.LoadScene("A");
    EXPECT_TRUE(h.Logged("Damaged scenes file: A"));
}

}  // namespace
