/*
 * Checks which graphics a screen point hits, in which order, and what stops a hit: clipping, the
 * raycastTarget flag, location filters and canvas groups. Most checks go through HitsAt, which
 * steps a frame and returns object names as RaycastAll ordered them, topmost first. The canvas
 * group tests build on the same fixture but send whole taps and count which of two overlapping
 * buttons was clicked.
 */
#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/empty_graphic.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

// A filter that refuses every point, so an object it governs cannot be hit wherever the test aims.
class RejectAll : public Component, public ICanvasRaycastFilter {
    PA_TYPE(RejectAll, Component)
  public:
    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return false; }
};
}  // namespace
}  // namespace engine::uitest

#include "engine/core/type_builder.h"
namespace engine::uitest {
PA_DEFINE_TYPE(RejectAll, "UiRejectAll", "uitest.UiRejectAll") {}
namespace {

class RaycastTest : public UiFixture {
  protected:
    GameObject* ImageAt(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject* go = MakeElement(name, parent, pos, size);
        go->AddComponent<Image>();
        return go;
    }
    // Takes a point in screen pixels, so canvas offsets must go through Screen first. The frame is
    // stepped before the cast, so changes made since the last call have been through an update.
    std::vector<std::string> HitsAt(Vector2 screen) {
        harness.Step();
        std::vector<std::string> names;
        for (const RaycastResult& r : EventSystem::current()->RaycastAll(screen))
            names.push_back(r.gameObject->name());
        return names;
    }
};

TEST_F(RaycastTest, CanvasesBySortingOrderThenLaterSiblingOnTop) {
    GameObject* high = MakeCanvas("High", 5);
    GameObject* low = MakeCanvas("Low", 0);  // later in the hierarchy, lower order
    ImageAt("LowA", low, {0, 0}, {100, 100});
    ImageAt("LowB", low, {20, 0}, {100, 100});
    GameObject* highPanel = ImageAt("HighPanel", high, {0, 0}, {100, 100});
    // Children lie above their parent and later siblings above earlier ones, so within a canvas
    // the order is the reverse of the hierarchy's.
    ImageAt("HighChild", highPanel, {0, 0}, {20, 20});
    EXPECT_THAT(HitsAt(Screen({0, 0})),
                ::testing::ElementsAre("HighChild", "HighPanel", "LowB", "LowA"));
    // At x = -45 LowA (-50 to 50) is hit, while LowB (-30 to 70) and HighChild (-10 to 10) are
    // missed.
    EXPECT_THAT(HitsAt(Screen({-45, 0})), ::testing::ElementsAre("HighPanel", "LowA"));

    // Below Low's order of 0, so the whole High canvas drops behind while its own inner order
    // stays the same.
    high->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_THAT(HitsAt(Screen({0, 0})),
                ::testing::ElementsAre("LowB", "LowA", "HighChild", "HighPanel"));
}

TEST_F(RaycastTest, TargetRules) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* a = ImageAt("A", canvas, {0, 0}, {100, 100});
    // The mask spans 175 to 225 across and -25 to 25 up. Its child reaches y = 100, so the point
    // at y = 60 is inside the image and misses because of the mask.
    GameObject* masked = MakeElement("Mask", canvas, {200, 0}, {50, 50});
    masked->AddComponent<RectMask2D>();
    ImageAt("Clipped", masked, {0, 0}, {200, 200});
    EXPECT_THAT(HitsAt(Screen({0, 0})), ::testing::ElementsAre("A"));
    EXPECT_THAT(HitsAt(Screen({200, 0})), ::testing::ElementsAre("Clipped"));
    EXPECT_THAT(HitsAt(Screen({200, 60})), ::testing::IsEmpty());  // outside its mask

    a->GetComponent<Image>()->color.a = 0;  // alpha does not matter
    EXPECT_THAT(HitsAt(Screen({0, 0})), ::testing::ElementsAre("A"));
    a->GetComponent<Image>()->raycastTarget = false;
    EXPECT_THAT(HitsAt(Screen({0, 0})), ::testing::IsEmpty());
    // Switched back on first, so the empty result below comes from the filter and not from this
    // flag.
    a->GetComponent<Image>()->raycastTarget = true;
    a->AddComponent<RejectAll>();
    EXPECT_THAT(HitsAt(Screen({0, 0})), ::testing::IsEmpty());
}

TEST_F(RaycastTest, RaycastFiltersApplyAsTheyAreEnabledMovedOrDestroyed) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeElement("Panel", canvas, {0, 0}, {300, 300});
    GameObject* a = ImageAt("A", panel, {0, 0}, {100, 100});
    // The filter sits on the parent, which has no graphic of its own, so the empty result shows
    // that it also governs descendants.
    auto* filter = panel->AddComponent<RejectAll>();
    EXPECT_THAT(HitsAt(Screen({0, 0})), ::testing::IsEmpty());
    filter->set_enabled(false);
    EXPECT_THAT(HitsAt(Screen({0, 0})), ::testing::ElementsAre("A"));
    filter->set_enabled(true);
    EXPECT_THAT(HitsAt(Screen({0, 0})), ::testing::IsEmpty());
    // Out from under the filter, then back under it.
    a->transform()->SetParent(canvas->transform(), false);
    EXPECT_THAT(HitsAt(Screen({0, 0})), ::testing::ElementsAre("A"));
    // Panel and canvas share a centre, so A is under the tested point with either parent and only
    // the filter decides the result.
    a->transform()->SetParent(panel->transform(), false);
    EXPECT_THAT(HitsAt(Screen({0, 0})), ::testing::IsEmpty());
    harness.world().Destroy(filter);
    EXPECT_THAT(HitsAt(Screen({0, 0})), ::testing::ElementsAre("A"));
}

TEST_F(RaycastTest, IsPointerOverUiSeesAnInvisibleBlocker) {
    GameObject* canvas = MakeCanvas("Canvas");
    // Centred on the screen, it covers the full width and y from 380 to 580: a touch at 480 is
    // over it, one at 900 is not.
    GameObject* blocker = MakeElement("Blocker", canvas, {0, 0}, {540, 200});
    auto* g = blocker->AddComponent<EmptyGraphic>();
    harness.TouchDown(3, 270, 480);
    harness.Step();
    EXPECT_TRUE(IsPointerOverUI(3));
    EXPECT_TRUE(IsPointerOverUI(-1));  // the mouse follows the first touch
    EXPECT_FALSE(IsPointerOverUI(4));  // no such finger
    harness.TouchMove(3, 270, 900);
    harness.Step();
    EXPECT_FALSE(IsPointerOverUI(3));
    harness.TouchMove(3, 270, 480);
    // The finger is back over the blocker at this point, so the false result comes from the flag,
    // not from the position.
    g->raycastTarget = false;
    harness.Step();
    EXPECT_FALSE(IsPointerOverUI(3));
}

// Two buttons of equal size on the same spot, with only the front one under a CanvasGroup, so the
// two counters show which one took a tap.
class CanvasGroupTest : public RaycastTest {
  protected:
    CanvasGroupTest() {
        GameObject* canvas = MakeCanvas("Canvas");
        below = ImageAt("Below", canvas, {0, 0}, {100, 100});
        below->AddComponent<Button>()->onClick.AddListener([this] { ++belowClicks; });
        // Created after Below, which makes Panel the later sibling and puts its child Top in
        // front.
        GameObject* panel = MakeElement("Panel", canvas, {0, 0}, {300, 300});
        group = panel->AddComponent<CanvasGroup>();
        GameObject* top = ImageAt("Top", panel, {0, 0}, {100, 100});
        top->AddComponent<Button>()->onClick.AddListener([this] { ++topClicks; });
    }
    GameObject* below = nullptr;
    CanvasGroup* group = nullptr;
    int belowClicks = 0, topClicks = 0;
};

TEST_F(CanvasGroupTest, BlocksRaycastsOffLetsTheTapThrough) {
    Tap(Screen({0, 0}));
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    group->blocksRaycasts = false;
    group->alpha = 0;
    Tap(Screen({0, 0}));
    // Still the one click from the first tap; the second went to the button behind.
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(CanvasGroupTest, InteractableOffIgnoresTheTapButStillBlocks) {
    group->interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(topClicks, 0);
    // Top still takes the hit although it does not click, so nothing reaches the button behind it.
    EXPECT_EQ(belowClicks, 0);
}

}  // namespace
}  // namespace engine::uitest
