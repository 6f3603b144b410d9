// The touch controller driven by scripted touches through the engine's
// input: taps, swipes, cancels out of the zone, transfer between fingers,
// and two controllers sharing a finger under the scheduler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/testing/harness.h"
#include "framework/button/button.h"
#include "framework/button/screen_rectangle_zone.h"
#include "framework/button/touch_button_controller.h"
#include "framework/button/touch_scheduling.h"
#include "framework/install.h"

namespace UniButton {
namespace {

// Each test makes one or more pads, a button with a touch controller on the same object, and then
// alternates scripted touch calls with frame steps. The button's and controller's events append
// words to the pad's list, which Join turns into one string, so a single comparison checks both
// what happened and in which order. The camera carries the main camera tag and is created before
// the pads.
class TouchTest : public ::testing::Test {
  protected:
    TouchTest() {
        UniFramework::Install();
        engine::InstallRender(h.world());
        auto* cam = h.world().CreateObject("Camera");
        cam->set_tag("MainCamera");
        cam->AddComponent<engine::Camera>();
    }
    struct Pad {
        Button* button;
        TouchButtonController* controller;
        // The callbacks keep a raw pointer to the pad, so its address must stay fixed. That is why
        // pads are held by unique_ptr and not stored directly in the vector.
        std::vector<std::string> calls;
    };
    Pad* MakePad(const char* name, int order = 0) {
        auto* o = h.world().CreateObject(name);
        auto pad = std::make_unique<Pad>();
        pad->button = o->AddComponent<Button>();
        pad->controller = o->AddComponent<TouchButtonController>();
        pad->controller->controlledButton = engine::Handle<Button>(pad->button);
        pad->controller->touchSortingOrder = order;
        Pad* p = pad.get();
        p->button->onDown.Add([p] { p->calls.push_back("down"); });
        p->button->onClick.Add([p] { p->calls.push_back("click"); });
        p->button->onStateChange.Add([p](Button*, bool c) {
            // Only a state change flagged as a cancel is recorded; ordinary changes already show
            // up as down and click.
            if (c) p->calls.push_back("cancel");
        });
        p->controller->onSwipe.Add([p](bool s) { p->calls.push_back(s ? "swipe+" : "swipe-"); });
        pads_.push_back(std::move(pad));
        return p;
    }
    // Restricts a pad to the left half of the 540 x 960 screen.
    void LeftHalf(Pad* p) {
        auto* zone = p->controller->gameObject()->AddComponent<TouchZone_ScreenRectangle>();
        // Half of 540 is 270, so in the tests below x = 100 is inside the zone and x = 400 is
        // outside.
        zone->screenRectangle.rectangle = engine::Rect(0, 0, 50, 100);
        zone->screenRectangle.t = EScreenScalarUnit::ScreenPercent;
        p->controller->touchZones.emplace_back(zone);
    }
    static std::string Join(std::vector<std::string>& v) {
        std::string s;
        for (auto& c : v) s += (s.empty() ? "" : " ") + c;
        // Reading the list also empties it, so a later check in the same test sees only new
        // events.
        v.clear();
        return s;
    }
    engine::testing::Harness h;
    std::vector<std::unique_ptr<Pad>> pads_;
};

TEST_F(TouchTest, ATapPressesAndReleasesWithAClick) {
    Pad* p = MakePad("Pad");
    h.Step();
    h.TouchDown(0, 100, 100);
    h.Step();
    EXPECT_TRUE(p->button->Pressed());
    h.TouchUp(0, 100, 100);
    h.Step();
    EXPECT_FALSE(p->button->Pressed());
    EXPECT_EQ(Join(p->calls), "down click");
}

TEST_F(TouchTest, MovingPastTheThresholdSwipesAndBackUnswipes) {
    Pad* p = MakePad("Pad");
    h.Step();
    h.TouchDown(0, 100, 100);
    h.Step();
    // The distance is measured from where the touch began. 4 units is too little, 5 is just
    // enough, and coming back to 1 unit ends the swipe although the finger is still down.
    h.TouchMove(0, 104, 100);
    h.Step();
    EXPECT_FALSE(p->controller->IsSwiping());
    h.TouchMove(0, 105, 100);
    h.Step();
    EXPECT_TRUE(p->controller->IsSwiping());
    EXPECT_FLOAT_EQ(p->controller->CurrentTouchPosition().x - p->controller->StartTouchPosition().x, 5);
    h.TouchMove(0, 101, 100);
    h.Step();
    EXPECT_EQ(Join(p->calls), "down swipe+ swipe-");
}

TEST_F(TouchTest, LiftingOutsideTheZoneCancelsAndBackInsideClicks) {
    Pad* p = MakePad("Pad");
    LeftHalf(p);
    h.Step();
    h.TouchDown(0, 100, 100);
    h.Step();
    h.TouchMove(0, 400, 100);
    h.Step();
    h.TouchUp(0, 400, 100);
    h.Step();
    // Leaving the zone alone does not cancel; that is decided when the finger lifts. The swipe
    // ends after the cancel, so listeners can still tell that the release belonged to a swipe.
    EXPECT_EQ(Join(p->calls), "down swipe+ cancel swipe-");
    h.TouchDown(0, 100, 100);
    h.Step();
    h.TouchMove(0, 400, 100);
    h.Step();
    h.TouchMove(0, 120, 100);
    h.Step();
    h.TouchUp(0, 120, 100);
    h.Step();
    // The trip outside left no trace because the finger lifted inside. At 120 it is still 20 units
    // from the start, so the swipe lasts until after the click.
    EXPECT_EQ(Join(p->calls), "down swipe+ click swipe-");
}

TEST_F(TouchTest, ATouchBeganOutsideIsNeverTakenInMustTapMode) {
    Pad* p = MakePad("Pad");
    LeftHalf(p);
    h.Step();
    h.TouchDown(0, 400, 100);
    h.Step();
    h.TouchMove(0, 100, 100);
    h.Step(2);
    // The finger slid into the zone, but the touch began outside, so it does not count as a tap on
    // the pad.
    EXPECT_FALSE(p->button->Pressed());
    // The finger stays down during the change of mode, so the same touch is taken on the next
    // frame.
    p->controller->touchStartMode = TouchButtonController::ETouchStartMode::DontNeedToTap;
    h.TouchMove(0, 110, 100);
    h.Step();
    EXPECT_TRUE(p->button->Pressed());
}

TEST_F(TouchTest, AnotherHeldFingerTakesOverWithoutARelease) {
    Pad* p = MakePad("Pad");
    h.Step();
    h.TouchDown(0, 100, 100);
    h.Step();
    // The second finger lands while the first still holds the pad, so it causes no event of its
    // own.
    h.TouchDown(1, 300, 300);
    h.Step();
    h.TouchUp(0, 100, 100);
    h.Step();
    EXPECT_TRUE(p->button->Pressed());
    EXPECT_EQ(p->controller->CurrentTouchIndex(), 1);
    h.TouchUp(1, 300, 300);
    h.Step();
    // The change of finger is invisible to listeners: one down when the first lands and one click
    // when the last lifts.
    EXPECT_EQ(Join(p->calls), "down click");
}

TEST_F(TouchTest, ADisabledButtonCancelsItsTouchAndStaysDisarmed) {
    Pad* p = MakePad("Pad");
    h.Step();
    h.TouchDown(0, 100, 100);
    h.Step();
    // The finger is not lifted here, so the cancel below comes from disabling the button alone.
    p->button->set_enabled(false);
    h.Step();
    EXPECT_FALSE(p->controller->IsTouched());
    EXPECT_FALSE(p->controller->ButtonEnabled());
    EXPECT_EQ(Join(p->calls), "down cancel");
}

TEST_F(TouchTest, UnderTheSchedulerTheHigherOrderTakesTheFingerExclusively) {
    h.world().CreateObject("Touch")->AddComponent<TouchControllerScheduler>();
    h.world().CreateObject("Usage")->AddComponent<TouchUsageManager>();
    Pad* low = MakePad("Low", 0);
    Pad* high = MakePad("High", 5);
    h.Step();
    h.TouchDown(0, 100, 100);
    h.Step();
    EXPECT_TRUE(high->button->Pressed());
    // Both pads cover the touch. The one with order 5 is served first and claims the finger, so
    // the pad with order 0 gets nothing.
    EXPECT_FALSE(low->button->Pressed());
    h.TouchUp(0, 100, 100);
    h.Step();
    // Only the higher pad gives up its claim, which is enough to let the lower one use the same
    // finger.
    high->controller->touchUsageMode = TouchButtonController::ETouchUsageMode::DontUseTouchExclusively;
    h.TouchDown(0, 100, 100);
    h.Step();
    EXPECT_TRUE(high->button->Pressed());
    EXPECT_TRUE(low->button->Pressed());
}

TEST(TouchLayers, AddOnTopAndRemoveKeepNamesAndIdsInStep) {
    engine::testing::Harness h;
    UniFramework::Install();
    TouchLayer::AddLayerOnTop("a");
    TouchLayer::AddLayerOnTop("b");
    TouchLayer::AddLayerOnTop("c");
    TouchLayer::AddLayerOnTop("a");
    // Adding a again moves it to the top instead of listing it twice: the order is b, c, a, so a
    // has id 2.
    EXPECT_EQ(TouchLayer::TouchLayerNameToID("a"), 2);
    TouchLayer::RemoveLayer("c");
    // With c removed the ids close up, so a drops from 2 to 1. An id should therefore not be kept
    // across a removal.
    EXPECT_EQ(TouchLayer::TouchLayerNameToID("b"), 0);
    EXPECT_EQ(TouchLayer::TouchLayerNameToID("a"), 1);
    EXPECT_EQ(TouchLayer::TouchLayerIDToName(1), "a");
    // An unknown id gives an empty name and an unknown name gives -1, since 0 is a valid id.
    EXPECT_EQ(TouchLayer::TouchLayerIDToName(7), "");
    EXPECT_EQ(TouchLayer::TouchLayerNameToID("zzz"), -1);
}

}  // namespace
}  // namespace UniButton
