// The toast: one text at a time over the scene; the first hiding task to end
// hides whatever is showing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "services/toast/my_tip_view.h"
#include "tests/services/hub_fixture.h"

namespace services::testing {
namespace {

// The order of children matters: the fixture takes the toast as child 0 of Overlay and the label
// as child 0 of the toast. Popup is there to give the toast a sibling it can move in front of.
const char* kToastScene = R"({"objects": [
  {"name": "Overlay", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"id": 1, "name": "Toast", "components": [{"type": "RectTransform"}, {"type": "MyTipView",
       "fields": {"lblText": {"ref": 2, "component": "Text"}}}],
     "children": [{"id": 2, "name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Popup", "components": [{"type": "RectTransform"}]}]}]})";

class Toast : public HubFixture {
  protected:
    void SetUp() override {
        harness.AddScene("Toasts", kToastScene);
        ASSERT_TRUE(harness.LoadScene("Toasts"));
        harness.Step();
        // Kept as a pointer from the start, because showing the toast moves it behind Popup in the
        // child list, and child 0 would then be Popup.
        toast = world().Find("Overlay")->transform()->GetChild(0)->gameObject();
    }
    bool Showing() { return toast->activeSelf(); }
    std::string Text() {
        return toast->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text();
    }
    engine::GameObject* toast = nullptr;
};

TEST_F(Toast, IsHiddenUntilShownThenHidesAfterItsSeconds) {
    EXPECT_FALSE(Showing());
    MyTipView::ShowTips("No Video available! Check Wifi", 2);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Text(), "No Video available! Check Wifi");
    // 1.9 s lies inside the 2 s and 2.1 s lies past them, which leaves room for the frame length
    // on both sides.
    harness.StepSeconds(1.9f);
    EXPECT_TRUE(Showing());
    harness.StepSeconds(0.2f);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(MyTipView::ShownTexts(), std::vector<std::string>{"No Video available! Check Wifi"});
}

TEST_F(Toast, ALaterToastReplacesTheTextAndGoesWhenTheFirstTaskEnds) {
    MyTipView::ShowTips("A", 2);
    harness.StepSeconds(1);
    MyTipView::ShowTips("B", 2);
    // "B" is shown at 1 s and would last until 3 s by itself, but the task of "A" ends at 2 s and
    // hides it.
    EXPECT_EQ(Text(), "B");
    harness.StepSeconds(0.9f);
    EXPECT_TRUE(Showing());
    harness.StepSeconds(0.2f);  // 2 s after "A"
    EXPECT_FALSE(Showing());
    // The task of "B" ends in this stretch and must leave the toast hidden.
    harness.StepSeconds(2);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(MyTipView::ShownTexts(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(Toast, ComesToTheFrontOfItsSiblings) {
    ASSERT_EQ(toast->transform()->GetSiblingIndex(), 0);
    MyTipView::ShowTips("Front", 1);
    EXPECT_EQ(toast->transform()->GetSiblingIndex(), 1);
}

TEST_F(Toast, StaysWhileTheTimeScaleIsZeroUntilItsTimeHasRunOut) {
    // The wait counts scaled time: 5 s at scale 0 add nothing, then 0.9 s is too short and 1.1 s
    // is enough for the 1 s toast.
    world().SetTimeScale(0);
    MyTipView::ShowTips("Paused", 1);
    harness.StepSeconds(5);
    EXPECT_TRUE(Showing());
    world().SetTimeScale(1);
    harness.StepSeconds(0.9f);
    EXPECT_TRUE(Showing());
    harness.StepSeconds(0.2f);
    EXPECT_FALSE(Showing());
}

TEST_F(Toast, WithoutAToastObjectAShowIsLoggedAndDropped) {
    // Removed at once rather than at the end of a frame, so ShowTips already finds no toast.
    engine::DestroyImmediate(toast);
    MyTipView::ShowTips("Nobody", 2);
    harness.Step();
    EXPECT_TRUE(harness.Logged("No toast to show \"Nobody\""));
    // A dropped text is not recorded as shown.
    EXPECT_TRUE(MyTipView::ShownTexts().empty());
}

}  // namespace
}  // namespace services::testing
