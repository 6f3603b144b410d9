// The rate popup: at most once a run, stored when it opens, silent until
// re-armed; its rate button thanks, then opens the store.
#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/prefs/prefs.h"
#include "services/rate/my_rate.h"
#include "services/settings/data_game.h"
#include "services/toast/my_tip_view.h"
#include "tests/services/hub_fixture.h"

namespace services::testing {
namespace {

const char* kRateScene = R"({"objects": [
  {"id": 1, "name": "Toast", "components": [{"type": "MyTipView", "fields": {"lblText": {"ref": 2, "component": "Text"}}}],
   "children": [{"id": 2, "name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
  {"name": "RatePopup", "components": [{"type": "MyRate"}]}]})";

// Loads a scene holding only a toast and the popup, and keeps a pointer to the popup for the test
// body.
class RatePopup : public HubFixture {
  protected:
    // Reloading the scene stands for a new run: the popup object is new while the preferences
    // stay. The pointer must be fetched again, because the old one belongs to the scene that was
    // replaced.
    void StartRun() {
        ASSERT_TRUE(harness.LoadScene("Rate"));
        harness.Step();
        rate = MyRate::instance.Get();
        ASSERT_NE(rate, nullptr);
    }
    void SetUp() override {
        harness.AddScene("Rate", kRateScene);
        StartRun();
    }
    bool Open() { return rate->gameObject()->activeSelf(); }
    MyRate* rate = nullptr;
};

TEST_F(RatePopup, StartsHiddenAndOfflineShowDoesNothing) {
    EXPECT_FALSE(Open());
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(rate->_isCanShowRate());
    rate->Show();
    EXPECT_FALSE(Open());
    // A refused Show stores nothing, so the popup can still appear later once the network is back.
    EXPECT_FALSE(engine::Prefs::HasKey("_isRate"));
}

TEST_F(RatePopup, ShowsOnceThenStaysSilentUntilReArmed) {
    engine::Network::SetReachability(engine::NetworkReachability::ViaCarrier);
    ASSERT_TRUE(rate->_isCanShowRate());
    rate->Show();
    EXPECT_TRUE(Open());
    // The flag is already 1 while the popup is open, so leaving without pressing a button also
    // counts.
    EXPECT_EQ(rate->_isRate(), 1);

    rate->CloseRate();  // closing still counts as shown
    EXPECT_FALSE(Open());
    rate->Show();
    EXPECT_FALSE(Open());

    StartRun();  // a later run: the stored flag holds it back
    rate->Show();
    EXPECT_FALSE(Open());

    // The refused Show just above did not use up this run's one showing, so clearing the flag is
    // enough to open the popup.
    rate->Set_isRate(0);  // re-armed by the launch counter
    rate->Show();
    EXPECT_TRUE(Open());
    rate->CloseRate();
    rate->Set_isRate(0);  // once a run at most
    rate->Show();
    // The stored flag is 0 again, yet the popup stays shut: a second guard, separate from the
    // preference, remembers that it has opened in this run.
    EXPECT_FALSE(Open());
}

TEST_F(RatePopup, RateButtonThanksThenOpensTheStoreHalfASecondLater) {
    rate->ShowNOWXXXXXXXXXXXXXXXXXXXXXXXx();
    ASSERT_TRUE(Open());
    // Invokes the handler by name, so renaming the method breaks this call at run time and not at
    // compile time.
    world().CallMethod(rate, "ButtonClickedOK");
    EXPECT_TRUE(Logged("Rate", "rate", "Click"));
    EXPECT_EQ(MyTipView::ShownTexts().back(), "Thank for yout Rate on Store!");
    // Checks at 0.4 s and 0.6 s bracket the half-second wait. The popup stays open until the store
    // page is opened, then closes.
    harness.StepSeconds(0.4f);
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
    EXPECT_TRUE(Open());
    harness.StepSeconds(0.2f);
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedUrls()[0], DataGame::StorePage());
    EXPECT_TRUE(Logged("Rating", "MM", "MainMM"));
    EXPECT_FALSE(Open());
}

}  // namespace
}  // namespace services::testing
