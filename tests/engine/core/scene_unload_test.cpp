// Objects created while a scene unloads: by an OnDisable or OnDestroy of the
// old scene (an effect spawned on destroy, a singleton made on demand).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/harness.h"
#include "trace_component.h"

using namespace engine;
using enginetest::Note;
using enginetest::Recorder;
using enginetest::Trace;
using ::testing::ElementsAre;

namespace {

// Made on demand; keeps itself across scenes when asked to.
class Singleton : public Recorder {
    PA_TYPE(Singleton, Recorder)
public:
    static inline bool keepSelf = false;
    void Awake() override {
        Recorder::Awake();
        if (keepSelf) World::Current().KeepAcrossScenes(gameObject());
    }
};
PA_DEFINE_TYPE(Singleton, "UnloadSingleton", "enginetest.UnloadSingleton") {}

// Spawns an object in its OnDisable or OnDestroy; `chain` spawns another spawner.
class Spawner : public Recorder {
    PA_TYPE(Spawner, Recorder)
public:
    bool onDisable = false;
    bool chain = false;
    void OnDisable() override {
        Recorder::OnDisable();
        if (onDisable) Spawn();
    }
    void OnDestroy() override {
        Recorder::OnDestroy();
        if (!onDisable) Spawn();
    }
    void Spawn() {
        GameObject* g = World::Current().CreateObject("spawned");
        if (chain) {
            auto* next = g->AddComponent<Spawner>();
            next->chain = true;
            next->label = "next";
            return;
        }
        g->SetActive(false);
        auto* s = g->AddComponent<Singleton>();
        s->label = "spawned";
        s->traceUpdates = true;
        g->SetActive(true);
    }
};
PA_DEFINE_TYPE(Spawner, "UnloadSpawner", "enginetest.UnloadSpawner") {
    b.Field("onDisable", &Spawner::onDisable);
    b.Field("chain", &Spawner::chain);
}

class SceneUnload : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::RegisterTestTypes();
        RegisterType<Singleton>();
        RegisterType<Spawner>();
        Singleton::keepSelf = false;
        Trace().clear();
        h.AddScene("Next", R"({"objects": [{"name": "Next", "components": [{"type": "Recorder",
            "fields": {"label": "next"}}]}]})");
    }
    void LoadOld(const std::string& spawnerFields) {
        h.AddScene("Old", R"({"objects": [{"name": "Old", "components": [{"type": "UnloadSpawner",
            "fields": )" + spawnerFields + R"(}]}]})");
        ASSERT_TRUE(h.LoadScene("Old"));
        h.Step();
        Trace().clear();
    }
    // Loads Next inside a frame and runs a few frames after it.
    void LoadNextAndRun() {
        w.LoadScene("Next");
        h.Step(4);
    }
    long Count(const std::string& line) { return std::count(Trace().begin(), Trace().end(), line); }
    engine::testing::Harness h;
    World& w = h.world();
};

TEST_F(SceneUnload, AnObjectCreatedByAnUnloadCallbackIsDestroyedWithTheOldScene) {
    for (const char* fields : {R"({"label": "old", "onDisable": true})", R"({"label": "old"})"}) {
        SCOPED_TRACE(fields);
        Trace().clear();
        LoadOld(fields);
        LoadNextAndRun();
        // It woke and was enabled, then went with the scene: no Start, no Update.
        EXPECT_EQ(Count("spawned.Awake"), 1);
        EXPECT_EQ(Count("spawned.OnDisable"), 1);
        EXPECT_EQ(Count("spawned.OnDestroy"), 1);
        EXPECT_EQ(Count("spawned.Start"), 0);
        EXPECT_EQ(Count("spawned.Update"), 0);
        EXPECT_EQ(w.Find("spawned"), nullptr);
        // The new scene's component starts once.
        EXPECT_EQ(Count("next.Start"), 1);
        EXPECT_EQ(w.activeScene().name, "Next");
    }
}

TEST_F(SceneUnload, ASingletonThatKeepsItselfSurvivesIntoTheNewScene) {
    Singleton::keepSelf = true;
    LoadOld(R"({"label": "old"})");
    LoadNextAndRun();
    ASSERT_NE(w.Find("spawned"), nullptr);
    EXPECT_EQ(Count("spawned.Start"), 1);
    EXPECT_EQ(Count("spawned.Update"), 3);  // the load ends the first frame
    EXPECT_EQ(Count("spawned.OnDestroy"), 0);
    EXPECT_EQ(Count("next.Start"), 1);
    // And it goes through a second load untouched.
    Trace().clear();
    w.LoadScene("Next");
    h.Step(2);
    EXPECT_EQ(Count("spawned.Update"), 2);
    EXPECT_EQ(Count("next.Start"), 1);
}

TEST_F(SceneUnload, SpawningWithoutEndIsCutAndTheLoadCompletes) {
    LoadOld(R"({"label": "first", "chain": true})");
    LoadNextAndRun();
    EXPECT_TRUE(h.Logged("kept being created"));
    EXPECT_EQ(w.Find("spawned"), nullptr);
    EXPECT_EQ(w.activeScene().name, "Next");
    // Only the new scene's object is left (with its transform).
    EXPECT_EQ(w.ObjectCount(), 1u);
}

}  // namespace
