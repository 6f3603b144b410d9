// Scene singletons: registration, duplicates, lookups by search and on
// demand, keeping across scenes and the scene-loaded call withdrawn when a
// kept instance is destroyed.
#include <gtest/gtest.h>

#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"
#include "toolkit/scene_singleton.h"

namespace toolkit {
namespace {

// Counts how often OnAwake runs. The counter is static, so it can be read without an instance, but
// it also outlives each test and has to be reset by the fixture.
class Counter : public SceneSingleton<Counter> {
    PA_TYPE(Counter, engine::Component)
  public:
    static inline int awakes = 0;

  protected:
    // Runs for the instance that registers and not for a duplicate, so a count of 1 after loading
    // two copies shows that the second was turned away.
    void OnAwake() override { ++awakes; }
};
PA_DEFINE_TYPE(Counter, "toolkit_test.Counter", "toolkit_test.Counter") {}

// The kept variant: returning true from OrderKeepAcrossScenes lets the instance survive scene
// loads, and loads counts the scene-loaded calls that reach it.
class Kept : public SceneSingleton<Kept> {
    PA_TYPE(Kept, engine::Component)
  public:
    static inline int loads = 0;

  protected:
    bool OrderKeepAcrossScenes() const override { return true; }
    void OnSceneLoaded(const engine::SceneInfo&, engine::LoadSceneMode) override { ++loads; }
};
PA_DEFINE_TYPE(Kept, "toolkit_test.Kept", "toolkit_test.Kept") {}

// Reads another singleton while it wakes, before that one has woken.
class Reader : public engine::Component {
    PA_TYPE(Reader, engine::Component)
  public:
    // Holds what GetInstance returned during Awake, so the test can examine it after the load.
    static inline Counter* seen = nullptr;
    void Awake() override { seen = Counter::GetInstance(); }
};
PA_DEFINE_TYPE(Reader, "toolkit_test.Reader", "toolkit_test.Reader") {}

// Registers the three types, clears the static counters left by earlier tests and prepares the
// scenes. Each test loads the scene it needs.
class SceneSingletonTest : public ::testing::Test {
  protected:
    SceneSingletonTest() {
        engine::RegisterType<Counter>();
        engine::RegisterType<Kept>();
        engine::RegisterType<Reader>();
        Counter::awakes = 0;
        Kept::loads = 0;
        Reader::seen = nullptr;
        // Second has a child, so the duplicate test can check that the whole object goes and not
        // just the component.
        h.AddScene("Two", R"({"objects": [
            {"id": 1, "name": "First", "components": [{"type": "toolkit_test.Counter"}]},
            {"id": 2, "name": "Second", "components": [{"type": "toolkit_test.Counter"}],
             "children": [{"id": 3, "name": "Child"}]}]})");
        // The Reader is listed first, so it wakes before the Counter has registered itself.
        h.AddScene("ReaderFirst", R"({"objects": [
            {"id": 1, "name": "Reader", "components": [{"type": "toolkit_test.Reader"}]},
            {"id": 2, "name": "Counted", "components": [{"type": "toolkit_test.Counter"}]}]})");
        // KeptOne starts below a parent, which makes its move to the root visible.
        h.AddScene("WithKept", R"({"objects": [
            {"id": 1, "name": "Holder", "children": [
                {"id": 2, "name": "KeptOne", "components": [{"type": "toolkit_test.Kept"}]}]}]})");
        h.AddScene("Empty", R"({"objects": [{"id": 1, "name": "Nothing"}]})");
    }
    engine::testing::Harness h;
};

TEST_F(SceneSingletonTest, TheFirstToWakeRegistersAndADuplicateDestroysItsWholeObject) {
    ASSERT_TRUE(h.LoadScene("Two"));
    EXPECT_EQ(Counter::awakes, 1);
    EXPECT_EQ(Counter::GetInstance()->gameObject()->name(), "First");
    // Destruction takes effect with the frame, so the step has to come before looking for the
    // duplicate and its child.
    h.Step();
    EXPECT_EQ(h.world().Find("Second"), nullptr);
    EXPECT_EQ(h.world().Find("Child"), nullptr);
    EXPECT_FALSE(h.Logged("Instance not initialized"));
}

TEST_F(SceneSingletonTest, AReadDuringAnotherCreationRegistersItThroughASearch) {
    ASSERT_TRUE(h.LoadScene("ReaderFirst"));
    ASSERT_NE(Reader::seen, nullptr);
    EXPECT_EQ(Reader::seen->gameObject()->name(), "Counted");
    EXPECT_TRUE(h.Logged("Instance not initialized! Have to seek it! WARNING! Bad architecture!"));
    // Its own creation then finds itself registered: not a duplicate.
    EXPECT_EQ(Counter::awakes, 1);
    // Had the Counter been taken for a duplicate of itself, this frame would have removed its
    // object.
    h.Step();
    EXPECT_NE(h.world().Find("Counted"), nullptr);
}

TEST_F(SceneSingletonTest, AfterAnUnloadTheStaleInstanceCountsAsAbsent) {
    ASSERT_TRUE(h.LoadScene("Two"));
    ASSERT_TRUE(Counter::HasInstance());
    ASSERT_TRUE(h.LoadScene("Empty"));
    // The static registration still dates from the unloaded scene, so HasInstance has to notice
    // that the object behind it is gone.
    EXPECT_FALSE(Counter::HasInstance());
    // The log is emptied so that both messages checked below must come from the next GetInstance
    // call, which searches, finds nothing and returns null.
    h.ClearLogs();
    EXPECT_EQ(Counter::GetInstance(), nullptr);
    EXPECT_TRUE(h.Logged("Instance not initialized! Have to seek it!"));
    EXPECT_TRUE(h.Logged("Not found instance of SINGLETON object!!!"));
}

TEST_F(SceneSingletonTest, CreatedOnDemandOnceWithItsTypeName) {
    ASSERT_TRUE(h.LoadScene("Empty"));
    Counter* a = Counter::GetOrCreateInstance();
    Counter* b = Counter::GetOrCreateInstance();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->gameObject()->name(), "(singleton) toolkit_test.Counter");
    EXPECT_EQ(Counter::awakes, 1);
    // Creating on demand is a regular way in, so it must not log the warning that a search by
    // GetInstance gives.
    EXPECT_FALSE(h.Logged("Instance not initialized"));
}

TEST_F(SceneSingletonTest, AKeptInstanceGoesToTheRootStaysAndHearsEveryLoad) {
    ASSERT_TRUE(h.LoadScene("WithKept"));
    Kept* kept = Kept::GetInstance();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->transform()->parent(), nullptr);
    EXPECT_TRUE(kept->gameObject()->kept());
    // The count is compared with this starting value, so the test does not depend on whether the
    // first load was heard.
    int before = Kept::loads;
    ASSERT_TRUE(h.LoadScene("WithKept"));  // the scene's copy is a duplicate
    h.Step();
    EXPECT_EQ(Kept::GetInstance(), kept);
    // One load adds exactly one call: the kept instance hears it, and the duplicate in the
    // reloaded scene adds none.
    EXPECT_EQ(Kept::loads, before + 1);
}

TEST_F(SceneSingletonTest, ADestroyedKeptInstanceIsNeverCalledAgain) {
    ASSERT_TRUE(h.LoadScene("WithKept"));
    Kept* kept = Kept::GetInstance();
    ASSERT_TRUE(kept->subscribedToSceneLoads());
    // Destroying the kept object must also withdraw its subscription. If it stayed, the two loads
    // below would call into a destroyed component.
    h.world().Destroy(kept->gameObject());
    h.Step();
    int before = Kept::loads;
    ASSERT_TRUE(h.LoadScene("Empty"));
    ASSERT_TRUE(h.LoadScene("Empty"));
    EXPECT_EQ(Kept::loads, before);
}

TEST_F(SceneSingletonTest, DestroySingletonOnlyFromTheRegisteredInstance) {
    ASSERT_TRUE(h.LoadScene("Empty"));
    Counter* a = Counter::GetOrCreateInstance();
    engine::GameObject* other = h.world().CreateObject("Other");
    // The object is switched off before the component is added, as an active one would wake it at
    // once and treat it as a duplicate of a.
    other->SetActive(false);
    auto* b = other->AddComponent<Counter>();  // not woken: never registered
    // Called on an instance that is not registered, this only logs. The registration of a stays
    // until a makes the same call itself.
    b->DestroySingleton();
    EXPECT_TRUE(h.Logged("Should not be called!"));
    a->DestroySingleton();
    EXPECT_FALSE(Counter::HasInstance());
}

}  // namespace
}  // namespace toolkit
