/*
 * Checks the order in which a world calls a component's callbacks as objects are created, switched
 * on and off, cloned and destroyed, and what handles and lookups report meanwhile. Recorder
 * components append lines such as "a.Awake" to the shared Trace(), which the tests compare with
 * exact sequences. Awake, OnEnable, OnDisable and OnDestroy show up as soon as the causing call
 * returns, while Start and the freeing of destroyed objects wait for h.Step(). The trace is
 * global, so tests clear it again once their setup has run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "trace_component.h"

using namespace engine;
using enginetest::Recorder;
using enginetest::Trace;
using ::testing::ElementsAre;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::RegisterTestTypes();
        // The trace outlives the fixture, so lines left by an earlier test would break the exact
        // comparisons.
        Trace().clear();
    }
    engine::testing::Harness h;
    // Bound to the world inside h, so h has to stay declared first: members are initialised in
    // declaration order.
    World& w = h.world();
    // The label doubles as the object's name, so Find and the trace use the same word. Under an
    // active parent this leaves Awake and OnEnable in the trace; callers that don't want them
    // clear it.
    Recorder* Make(const std::string& label, GameObject* parent = nullptr) {
        // Added while inactive so that Awake already sees the label.
        GameObject* g = w.CreateObject(label, parent);
        g->SetActive(false);
        auto* r = g->AddComponent<Recorder>();
        r->label = label;
        g->SetActive(true);
        return r;
    }
};

TEST_F(Lifecycle, DestroyedReadsAsNoneAtOnceAndMemoryLivesUntilTheFlush) {
    GameObject* parent = w.CreateObject("parent");
    GameObject* child = w.CreateObject("child", parent);
    Handle<GameObject> handle(child);
    w.Destroy(child);
    // The handle reads as none although the flush has not run and the slot is not yet free.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle == nullptr);
    EXPECT_EQ(w.Find("child"), nullptr);
    EXPECT_EQ(parent->transform()->childCount(), 1);  // still counted until the flush
    EXPECT_EQ(parent->transform()->GetChild(0), nullptr);
    h.Step();
    EXPECT_EQ(parent->transform()->childCount(), 0);
    // The freed slot is reused with a new generation; the old handle stays none.
    GameObject* reused = w.CreateObject("new");
    EXPECT_EQ(reused->slot(), handle.slot());
    EXPECT_NE(reused->generation(), handle.generation());
    EXPECT_FALSE(handle);
    // The slot now holds "new", yet going through the old handle throws instead of reaching that
    // object.
    EXPECT_THROW((void)handle->name(), MissingReference);
}

TEST_F(Lifecycle, AwakeWaitsForTheFirstActivationAndRunsForDisabledComponents) {
    GameObject* parent = w.CreateObject("parent");
    parent->SetActive(false);
    // Active itself but under an inactive parent, which is enough to hold back Awake; the labels
    // can therefore be set after AddComponent.
    GameObject* child = w.CreateObject("child", parent);
    auto* a = child->AddComponent<Recorder>();
    a->label = "a";
    auto* b = child->AddComponent<Recorder>();
    b->label = "b";
    b->set_enabled(false);
    EXPECT_TRUE(Trace().empty());
    parent->SetActive(true);
    // Each component gets Awake and OnEnable together before the next one has its turn. The
    // disabled b still gets Awake, but no OnEnable.
    EXPECT_THAT(Trace(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake"));
    Trace().clear();
    h.Step();
    EXPECT_THAT(Trace(), ElementsAre("a.Start"));  // b starts only once enabled
}

TEST_F(Lifecycle, ComponentsWaitingForStartStartOnceEnabledHoweverLongTheyWaited) {
    GameObject* parent = w.CreateObject("parent");
    GameObject* child = w.CreateObject("child", parent);
    auto* off = child->AddComponent<Recorder>();
    off->label = "off";
    // Disabled before the first step, so no start pass has seen it enabled.
    off->set_enabled(false);
    GameObject* pooled = w.CreateObject("pooled");
    pooled->SetActive(false);
    pooled->AddComponent<Recorder>()->label = "pooled";
    h.Step(5);
    Trace().clear();
    h.Step(5);  // nothing enabled: both keep waiting
    EXPECT_THAT(Trace(), ElementsAre());
    off->set_enabled(true);
    h.Step();
    EXPECT_THAT(Trace(), ElementsAre("off.OnEnable", "off.Start"));
    Trace().clear();
    // Enabled and disabled again before a pass: still waiting; then on for good.
    pooled->SetActive(true);
    // Awake has now been used up: the next activation gives OnEnable alone, and Start follows in
    // the step after it.
    pooled->SetActive(false);
    h.Step(2);
    EXPECT_THAT(Trace(), ElementsAre("pooled.Awake", "pooled.OnEnable", "pooled.OnDisable"));
    Trace().clear();
    pooled->SetActive(true);
    h.Step();
    EXPECT_THAT(Trace(), ElementsAre("pooled.OnEnable", "pooled.Start"));
}

TEST_F(Lifecycle, AwakeRunsInsideInstantiateAndAddComponentStartWaits) {
    Recorder* original = Make("orig");
    h.Step();
    Trace().clear();
    GameObject* clone = Instantiate(original->gameObject());
    auto* copy = clone->GetComponent<Recorder>();
    EXPECT_EQ(copy->awakeValue, 42);
    // The label is copied before the clone wakes, so the clone's own lines read "orig" too.
    EXPECT_THAT(Trace(), ElementsAre("orig.Awake", "orig.OnEnable"));
    EXPECT_FALSE(copy->started());
    h.Step();
    EXPECT_TRUE(copy->started());
}

TEST_F(Lifecycle, InstantiateCopiesSerialisedStateAndRemapsInnerReferences) {
    Recorder* original = Make("pooled");
    GameObject* inner = w.CreateObject("inner", original->gameObject());
    GameObject* outside = w.CreateObject("outside");
    original->target = Handle<GameObject>(inner);
    original->privateFlag = 7;
    original->label = "pooled-label";
    GameObject* clone = Instantiate(original->gameObject());
    auto* copy = clone->GetComponent<Recorder>();
    // This field is not part of the serialised state: the original's 7 stays behind and the copy
    // has 0.
    EXPECT_EQ(copy->privateFlag, 0);
    EXPECT_EQ(copy->label, "pooled-label");
    // The target lies inside the cloned subtree, so the copy points at its own "inner", not at the
    // original's.
    EXPECT_EQ(copy->target.Get(), clone->transform()->Find("inner")->gameObject());
    EXPECT_EQ(clone->name(), "pooled");  // no suffix
    original->target = Handle<GameObject>(outside);
    // A target outside the subtree has no counterpart in the clone and is kept as it is.
    EXPECT_EQ(Instantiate(original->gameObject())->GetComponent<Recorder>()->target.Get(), outside);
}

TEST_F(Lifecycle, DisableAndDestroyOrderAcrossASubtree) {
    Recorder* root = Make("root");
    Make("kid", root->gameObject());
    h.Step();
    Trace().clear();
    root->gameObject()->SetActive(false);
    EXPECT_THAT(Trace(), ElementsAre("root.OnDisable", "kid.OnDisable"));
    // Switched on again so that Destroy starts from enabled components and has an OnDisable to
    // send.
    root->gameObject()->SetActive(true);
    Trace().clear();
    w.Destroy(root->gameObject());
    // The whole subtree is disabled, parent first, before the first OnDestroy.
    EXPECT_THAT(Trace(), ElementsAre("root.OnDisable", "kid.OnDisable", "root.OnDestroy", "kid.OnDestroy"));
}

// A component that switches its own object off while it is being enabled.
class SelfOff : public Recorder {
    PA_TYPE(SelfOff, Recorder)
public:
    void OnEnable() override {
        // The base call comes first so that "a.OnEnable" is in the trace before the OnDisable that
        // SetActive sets off from within this call.
        Recorder::OnEnable();
        gameObject()->SetActive(false);
    }
};
PA_DEFINE_TYPE(SelfOff, "SelfOff", "enginetest.SelfOff") {}

TEST_F(Lifecycle, ReentrantActivationNeverDoublesEnableCalls) {
    GameObject* g = w.CreateObject("g");
    g->SetActive(false);
    // Added before b, so it switches the object off while b is still waiting for its Awake.
    auto* a = g->AddComponent<SelfOff>();
    a->label = "a";
    auto* b = g->AddComponent<Recorder>();
    b->label = "b";
    g->SetActive(true);
    // b's object was switched off before its turn: it wakes later, once active.
    EXPECT_THAT(Trace(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    EXPECT_FALSE(b->awoken());
}

TEST_F(Lifecycle, StartOfObjectsCreatedDuringUpdateComesNextFrame) {
    Recorder* r = Make("spawner");
    h.Step();
    Trace().clear();
    // Created between frames, like in an Update: Start at the next frame's first start pass.
    Recorder* late = Make("late");
    // Turns on the per-frame lines for this recorder only; the spawner stays silent in the
    // comparison below.
    late->traceUpdates = true;
    EXPECT_THAT(Trace(), ElementsAre("late.Awake", "late.OnEnable"));
    h.Step();
    // Start comes at the frame's first start pass, before its fixed steps.
    EXPECT_THAT(Trace(), ElementsAre("late.Awake", "late.OnEnable", "late.Start", "late.FixedUpdate", "late.Update",
                                     "late.LateUpdate"));
    (void)r;
}

TEST_F(Lifecycle, SingleEngineComponentsCannotBeDoubled) {
    GameObject* g = w.CreateObject("g");
    // CreateObject has already given g its Transform, so a second one is refused with null and a
    // log line.
    EXPECT_EQ(w.AddComponent(g, Transform::StaticType()), nullptr);
    EXPECT_TRUE(h.Logged("already added"));
}

TEST_F(Lifecycle, KeepAcrossScenesOnlyForRoots) {
    GameObject* root = w.CreateObject("root");
    GameObject* child = w.CreateObject("child", root);
    w.KeepAcrossScenes(child);
    EXPECT_TRUE(h.Logged("only works for root objects"));
    w.KeepAcrossScenes(root);
    // Keeping a root covers its children, though a child could not be kept by itself.
    EXPECT_TRUE(child->kept());
    child->transform()->SetParent(nullptr);
    EXPECT_TRUE(child->kept());  // a kept child detached to the root stays kept
}

TEST_F(Lifecycle, LookupsSkipInactiveAndDestroyedAndFindByPath) {
    GameObject* a = w.CreateObject("A");
    GameObject* b = w.CreateObject("B", a);
    w.CreateObject("C", b);
    b->set_tag("Player");
    EXPECT_EQ(w.Find("A/B/C")->name(), "C");
    EXPECT_EQ(w.FindWithTag("Player"), b);
    EXPECT_EQ(a->transform()->Find("B/C")->name(), "C");
    b->SetActive(false);
    // C is still active itself; its inactive parent B is what hides it.
    EXPECT_EQ(w.Find("C"), nullptr);
    EXPECT_EQ(w.FindWithTag("Player"), nullptr);
    EXPECT_NE(a->transform()->Find("B/C"), nullptr);  // Find includes inactive children
}

}  // namespace
