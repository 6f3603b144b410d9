#include "app/runner/object_path.h"

#include <gtest/gtest.h>

#include "app/demo/counter.h"
#include "app/demo/demo_types.h"
#include "engine/core/world.h"
#include "engine/testing/harness.h"

namespace app {
namespace {

// Scene roots A{B{C}}, X{C}, Hidden(inactive){C2}, Dup; then kept roots Dup, K{C}.
class ObjectPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        demo::RegisterDemoTypes();
        h.AddScene("Paths", R"({"objects": [
            {"name": "A", "children": [{"name": "B", "children": [{"name": "C"}]}]},
            {"name": "X", "children": [{"name": "C", "components": [{"type": "demo.Counter"}]}]},
            {"name": "Hidden", "active": false, "children": [{"name": "C2", "components": [{"type": "demo.Counter"}]}]},
            {"name": "Dup"},
            {"name": "KeptDup"},
            {"name": "K", "children": [{"name": "C"}]}
        ]})");
        ASSERT_TRUE(h.LoadScene("Paths"));
        engine::World& w = h.world();
        keptDup = w.Find("KeptDup");
        keptDup->set_name("Dup");
        w.KeepAcrossScenes(keptDup);
        w.KeepAcrossScenes(w.Find("K"));
    }
    std::string PathOf(const engine::GameObject* g) {
        std::string out;
        for (; g; g = g->parent()) out = g->name() + (out.empty() ? "" : "/" + out);
        return out;
    }
    std::string Found(const char* path) {
        engine::GameObject* g = FindByPath(h.world(), path);
        return g ? PathOf(g) + (g->kept() ? " (kept)" : "") : "none";
    }
    engine::testing::Harness h;
    engine::GameObject* keptDup = nullptr;
};

TEST_F(ObjectPathTest, LastNameWithItsNearestAncestorsInSearchOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"C", "A/B/C"},                            // scene pre-order comes first
        {"X/C", "X/C"},                            // the parent narrows it
        {"B/C", "A/B/C"},                          // ancestors need not reach the root
        {"A/B/C", "A/B/C"},      {"A/C", "none"},  // the nearest ancestor must be the one named
        {"K/C", "K/C (kept)"},                     // kept roots are searched after the scene
        {"K", "K (kept)"},       {"Dup", "Dup"},   // the scene's Dup before the kept one
        {"C2", "Hidden/C2"},                       // inactive objects count
        {"Hidden/C2/Z", "none"}, {"Nowhere", "none"},
    };
    for (const auto& [path, want] : cases) EXPECT_EQ(Found(path), want) << path;
}

TEST_F(ObjectPathTest, ObjectsBeingDestroyedAreNotFound) {
    engine::GameObject* first = FindByPath(h.world(), "A/B/C");
    ASSERT_NE(first, nullptr);
    h.world().Destroy(h.world().Find("A"));
    EXPECT_EQ(Found("C"), "X/C");
    EXPECT_EQ(Found("A/B/C"), "none");
}

TEST_F(ObjectPathTest, StarMeansTheFirstObjectCarryingALiveComponent) {
    const engine::TypeInfo& counter = demo::Counter::StaticType();
    engine::Component* c = FindComponentAt(h.world(), "*", counter);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(PathOf(c->gameObject()), "X/C");
    // A named PATH needs the component on that very object.
    EXPECT_EQ(FindComponentAt(h.world(), "A/B/C", counter), nullptr);
    EXPECT_EQ(FindComponentAt(h.world(), "C2", counter)->gameObject()->name(), "C2");

    h.world().Destroy(c);
    engine::Component* next = FindComponentAt(h.world(), "*", counter);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(PathOf(next->gameObject()), "Hidden/C2");
}

}  // namespace
}  // namespace app
