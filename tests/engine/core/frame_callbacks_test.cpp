// The frame phases visit only the components whose class has the phase's
// callback; what those receive, and in what order, is as if every component
// were visited.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"

namespace enginetest_callbacks {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Each class logs what it receives under its label.
class Quiet : public engine::Component {
    PA_TYPE(Quiet, engine::Component)
};

class LateOnly : public engine::Component {
    PA_TYPE(LateOnly, engine::Component)
  public:
    void LateUpdate() override { Calls().push_back("late"); }
};

class Updater : public engine::Component {
    PA_TYPE(Updater, engine::Component)
  public:
    std::string label = "updater";
    void Update() override { Calls().push_back(label); }
    void FixedUpdate() override { Calls().push_back(label + " fixed"); }
};

// Inherits Update from its base without declaring one.
class InheritsUpdate : public Updater {
    PA_TYPE(InheritsUpdate, Updater)
};

// Overrides Update privately.
class PrivateUpdate : public engine::Component {
    PA_TYPE(PrivateUpdate, engine::Component)
    void Update() override { Calls().push_back("private"); }
};

// Runs before every other kind, and adds and disables components as it goes.
class Early : public engine::Component {
    PA_TYPE(Early, engine::Component)
  public:
    engine::Component* disable = nullptr;
    bool add = false;
    void Update() override {
        Calls().push_back("early");
        if (disable) disable->set_enabled(false);
        if (add) gameObject()->AddComponent<Updater>()->label = "added";
        add = false;
    }
};

PA_DEFINE_TYPE(Quiet, "CallbackQuiet", "enginetest.CallbackQuiet") {}
PA_DEFINE_TYPE(LateOnly, "CallbackLateOnly", "enginetest.CallbackLateOnly") {}
PA_DEFINE_TYPE(Updater, "CallbackUpdater", "enginetest.CallbackUpdater") {}
PA_DEFINE_TYPE(InheritsUpdate, "CallbackInheritsUpdate", "enginetest.CallbackInheritsUpdate") {}
PA_DEFINE_TYPE(PrivateUpdate, "CallbackPrivateUpdate", "enginetest.CallbackPrivateUpdate") {}
PA_DEFINE_TYPE(Early, "CallbackEarly", "enginetest.CallbackEarly") { b.Order(-100); }

namespace {

using engine::kFixedUpdate;
using engine::kLateUpdate;
using engine::kUpdate;

TEST(FrameCallbacks, TheRegistryKnowsWhichCallbacksAClassHas) {
    struct Case {
        const engine::TypeInfo& type;
        uint8_t callbacks;
    };
    const Case cases[] = {
        {Quiet::StaticType(), 0},
        {LateOnly::StaticType(), kLateUpdate},
        {Updater::StaticType(), kUpdate | kFixedUpdate},
        {InheritsUpdate::StaticType(), kUpdate | kFixedUpdate},
    };
    for (const Case& c : cases) EXPECT_EQ(c.type.frameCallbacks, c.callbacks) << c.type.name;
    // A private override is found, or (where the builder cannot see it)
    // taken as all three: never missed.
    EXPECT_TRUE(PrivateUpdate::StaticType().frameCallbacks & kUpdate);
}

TEST(FrameCallbacks, EveryComponentWithACallbackReceivesIt) {
    engine::testing::Harness h;
    engine::GameObject* g = h.world().CreateObject("g");
    g->AddComponent<Quiet>();
    g->AddComponent<LateOnly>();
    g->AddComponent<InheritsUpdate>()->label = "inherits";
    g->AddComponent<PrivateUpdate>();
    h.Step();  // starts them
    Calls().clear();
    h.world().time().fixedDeltaTime = 0;  // no fixed steps: only the frame's own calls
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"inherits", "private", "late"}));
}

TEST(FrameCallbacks, ChangesDuringThePhaseAreSeenAsBefore) {
    engine::testing::Harness h;
    h.world().time().fixedDeltaTime = 0;
    engine::GameObject* g = h.world().CreateObject("g");
    auto* first = g->AddComponent<Updater>();
    first->label = "first";
    auto* second = g->AddComponent<Updater>();
    second->label = "second";
    auto* early = g->AddComponent<Early>();  // made last, runs first by its order
    h.Step();
    Calls().clear();
    // Disabled by an earlier component in the same phase: skipped at once.
    // Added in the phase: its first Update comes after its Start, next frame.
    early->disable = second;
    early->add = true;
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"early", "first"}));
    Calls().clear();
    second->set_enabled(true);
    early->disable = nullptr;
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"early", "first", "second", "added"}));
    // A destroyed component leaves the phase.
    h.world().Destroy(first);
    h.Step();
    Calls().clear();
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"early", "second", "added"}));
}

// A phase keeps the list it visited while no component started, was enabled
// or disabled, or was destroyed: every such change between frames is seen in
// the next frame, and frames with no change visit the same list.
TEST(FrameCallbacks, EachChangeBetweenFramesIsSeenByTheNextFrame) {
    engine::testing::Harness h;
    engine::World& w = h.world();
    w.time().fixedDeltaTime = 0;
    engine::GameObject* g = w.CreateObject("g");
    engine::GameObject* other = w.CreateObject("other");
    auto* a = g->AddComponent<Updater>();
    a->label = "a";
    auto* b = other->AddComponent<Updater>();
    b->label = "b";
    h.Step();  // starts them
    Updater* c = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> calls;
    };
    const std::vector<Step> steps = {
        {"nothing", [] {}, {"a", "b"}},
        {"nothing again", [] {}, {"a", "b"}},
        {"a disabled", [&] { a->set_enabled(false); }, {"b"}},
        {"a enabled", [&] { a->set_enabled(true); }, {"a", "b"}},
        {"other deactivated", [&] { other->SetActive(false); }, {"a"}},
        {"other activated", [&] { other->SetActive(true); }, {"a", "b"}},
        {"c added: starts, then updates", [&] { (c = g->AddComponent<Updater>())->label = "c"; }, {"a", "b", "c"}},
        {"c disabled before its frame", [&] { c->set_enabled(false); }, {"a", "b"}},
        {"c enabled", [&] { c->set_enabled(true); }, {"a", "b", "c"}},
        {"a destroyed", [&] { w.Destroy(a); }, {"b", "c"}},
        {"other destroyed at once", [&] { w.DestroyImmediate(other); }, {"c"}},
        {"nothing after all that", [] {}, {"c"}},
    };
    for (const Step& step : steps) {
        step.change();
        Calls().clear();
        h.Step();
        EXPECT_EQ(Calls(), step.calls) << step.what;
    }
}

}  // namespace
}  // namespace enginetest_callbacks
