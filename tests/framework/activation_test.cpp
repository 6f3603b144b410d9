// Activation groups and hubs: exclusive selection sparing shared members,
// delays, and a hub that waits for every child that changes.
#include <gtest/gtest.h>

#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"
#include "framework/activation/activator.h"
#include "framework/install.h"

namespace UniActivation {
namespace {

// A child that reports the end of its deactivation when told to.
class ManualChild : public ActivationControllerBase {
    PA_TYPE(ManualChild, ActivationControllerBase)
  public:
    int changes = 0;

  protected:
    void OnActiveChange() override { ++changes; }
};
PA_DEFINE_TYPE(ManualChild, "test.ManualChild", "test.ManualChild") {}

class ActivationTest : public ::testing::Test {
  protected:
    ActivationTest() {
        UniFramework::Install();
        engine::RegisterType<ManualChild>();
    }
    engine::GameObject* Obj(const char* name) { return h.world().CreateObject(name); }
    engine::testing::Harness h;
};

TEST_F(ActivationTest, SelectingAGroupSparesWhatItSharesWithTheOthers) {
    auto *a = Obj("A"), *b = Obj("B"), *shared = Obj("Shared");
    auto* act = Obj("Act")->AddComponent<Activator>();
    act->activationGroups.resize(3);
    act->activationGroups[0].objects = {engine::Handle<engine::GameObject>(a), engine::Handle<engine::GameObject>(shared)};
    act->activationGroups[1].objects = {engine::Handle<engine::GameObject>(b), engine::Handle<engine::GameObject>(shared)};
    act->SetSelectedIndex(1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_TRUE(shared->activeSelf());
    act->SetSelectedIndex(5);  // clamped to the last group
    EXPECT_EQ(act->SelectedIndex(), 2);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(shared->activeSelf());
    a->SetActive(true);
    act->SetSelectedIndex(2);  // already selected: nothing applies
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(ActivationTest, AHubWaitsForEveryChildThatChanges) {
    auto* hubObject = Obj("Hub");
    auto* c1 = Obj("C1")->AddComponent<ManualChild>();
    auto* c2 = Obj("C2")->AddComponent<ManualChild>();
    auto* c3 = Obj("C3")->AddComponent<ManualChild>();
    c3->SetActive(false);  // already off: it will not change, nor report
    hubObject->SetActive(false);
    auto* hub = hubObject->AddComponent<ActivationControllerHub>();
    hub->controllers = {engine::Handle<ActivationControllerBase>(c1), engine::Handle<ActivationControllerBase>(c2),
                        engine::Handle<ActivationControllerBase>(c3)};
    hub->active = true;
    hubObject->SetActive(true);
    EXPECT_TRUE(c1->Active());
    c3->SetActive(false);
    hub->SetActive(false);
    EXPECT_EQ(hub->ActivatedChildrenCount(), 2);
    c1->NotifyRuntimeDeactivationEnd();
    EXPECT_TRUE(hubObject->activeSelf());
    c2->NotifyRuntimeDeactivationEnd();
    EXPECT_FALSE(hubObject->activeSelf());
}

TEST_F(ActivationTest, ARequestBackDuringADelayedActivationIsIgnored) {
    auto* c = Obj("C")->AddComponent<ManualChild>();
    c->activeDelay = 0.5f;
    c->SetActive(true);
    EXPECT_FALSE(c->Active());
    EXPECT_FALSE(c->SetActive(false));  // the same as the current value
    h.StepSeconds(0.6f);
    EXPECT_TRUE(c->Active());
    EXPECT_TRUE(c->ActivationInProgress());
}

}  // namespace
}  // namespace UniActivation

#include "engine/anim/animator.h"
#include "engine/anim/install.h"
#include "framework/activation/animator_controllers.h"

namespace UniActivation {
namespace {

// Two panels played forwards and backwards under a hub: the hub hides only
// once both have played back, and each reports its end once.
TEST_F(ActivationTest, APlayAndReverseChildReportsOnceAndTheHubWaitsForBoth) {
    engine::InstallAnim(h.world());
    auto* hubObject = Obj("Hub");
    hubObject->SetActive(false);
    auto* hub = hubObject->AddComponent<ActivationControllerHub>();
    std::vector<ActivationController_Animator_PlayAndReverse*> panels;
    int ends = 0;
    for (int i = 0; i < 2; ++i) {
        auto* o = h.world().CreateObject(i == 0 ? "P0" : "P1", hubObject);
        auto* anim = o->AddComponent<engine::Animator>();
        anim->controller = "snake/panel";
        auto* p = o->AddComponent<ActivationController_Animator_PlayAndReverse>();
        p->animator = engine::Handle<engine::Animator>(anim);
        p->controlObjectActivation = false;
        p->speed = i == 0 ? 1.0f : 0.5f;  // the second takes twice as long
        p->onDeactivationEnd.Add([&](ActivationControllerBase*) { ++ends; });
        panels.push_back(p);
        hub->controllers.emplace_back(p);
    }
    hub->active = true;
    hubObject->SetActive(true);
    h.StepSeconds(0.6f);
    ASSERT_TRUE(hubObject->activeSelf());
    hub->SetActive(false);
    h.StepSeconds(0.3f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(hubObject->activeSelf());  // the slower panel still plays back
    h.StepSeconds(0.5f);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(hubObject->activeSelf());
}

}  // namespace
}  // namespace UniActivation
