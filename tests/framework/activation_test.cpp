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
