/*
 * Presses, moves and releases a finger over a small canvas and checks which elements receive which
 * events, and in what order. Probes log the events and count the clicks, while the trigger and
 * button tests use callbacks. A press goes to the nearest handler at or above the graphic hit, and
 * that choice decides who gets the release and the click.
 */
#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/probe.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

using ::testing::ElementsAre;

class PointerEventsTest : public UiFixture {
  protected:
    // A spans x from -140 to -60 and B from 60 to 140. The child covers -110 to -90 in the middle
    // of A and has no probe, so a press at -100 hits the child while one at -130 hits A itself.
    PointerEventsTest() {
        canvas = MakeCanvas("Canvas");
        a = Target("A", canvas, {-100, 0});
        b = Target("B", canvas, {100, 0});
        child = MakeElement("AChild", a, {0, 0}, {20, 20});
        child->AddComponent<Image>();
    }
    GameObject* Target(const std::string& name, GameObject* parent, Vector2 pos) {
        GameObject* go = MakeElement(name, parent, pos, {80, 80});
        go->AddComponent<Image>();
        go->AddComponent<Probe>();
        return go;
    }
    Probe* P(GameObject* go) { return go->GetComponent<Probe>(); }
    GameObject* canvas;
    GameObject* a;
    GameObject* b;
    GameObject* child;
};

TEST_F(PointerEventsTest, ClickOnlyWhenReleasedOverThePressTarget) {
    Press(Screen({-100, 0}));
    MoveTo(Screen({100, 0}));
    Release(Screen({100, 0}));
    // Up still goes to the press target; nobody clicks.
    EXPECT_THAT(P(a)->events, ElementsAre("enter", "down", "exit", "up"));
    EXPECT_THAT(P(b)->events, ElementsAre("enter", "exit"));

    // The finger leaves A and comes back before the release. Only the place of the release counts,
    // so this is a click.
    P(a)->events.clear();
    Press(Screen({-100, 0}));
    MoveTo(Screen({0, 300}));
    MoveTo(Screen({-100, 0}));
    Release(Screen({-100, 0}));
    EXPECT_EQ(P(a)->clicks, 1);

    // Pressed on the parent's child graphic, released over the child: bubbles and clicks.
    Tap(Screen({-100, 0}));
    EXPECT_EQ(P(a)->clicks, 2);
    // Here the press hits A beside its child and the release hits the child. Both lead to A as the
    // handler, so it still clicks.
    Press(Screen({-130, 0}));
    Release(Screen({-100, 0}));
    EXPECT_EQ(P(a)->clicks, 3);
}

TEST_F(PointerEventsTest, ACapturedPointerReachesNoElementAndAHeldPressLetsGo) {
    world().input().pointerCaptured = true;
    Tap(Screen({-100, 0}));
    EXPECT_TRUE(P(a)->events.empty());

    world().input().pointerCaptured = false;
    Press(Screen({-100, 0}));
    // Captured while the finger is down: A gets its up and exit, but no click although the release
    // is over it.
    world().input().pointerCaptured = true;
    Release(Screen({-100, 0}));
    EXPECT_EQ(P(a)->clicks, 0);
    EXPECT_THAT(P(a)->events, ElementsAre("enter", "down", "up", "exit"));
}

TEST_F(PointerEventsTest, DownBubblesToTheNearestHandlerAndTriggersTakeRunTimeEntries) {
    auto* trigger = child->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->AddEntry(EventTriggerType::PointerDown, [&](BaseEventData* e) {
        seen.push_back("down");
        // A failed ASSERT returns from this callback only, not from the test.
        ASSERT_NE(dynamic_cast<PointerEventData*>(e), nullptr);
    });
    Tap(Screen({-100, 0}));
    EXPECT_THAT(seen, ElementsAre("down"));
    // The trigger took the press, so the parent got neither down nor click.
    EXPECT_THAT(P(a)->events, ElementsAre("enter", "exit"));

    // Added after the trigger has already handled a tap. The next tap runs the old entry as well
    // as the new one.
    trigger->AddEntry(EventTriggerType::PointerUp, [&](BaseEventData*) { seen.push_back("up"); });
    Tap(Screen({-100, 0}));
    EXPECT_THAT(seen, ElementsAre("down", "down", "up"));
}

TEST_F(PointerEventsTest, ClicksAtTimeScaleZero) {
    world().SetTimeScale(0);
    Tap(Screen({100, 0}));
    EXPECT_EQ(P(b)->clicks, 1);
}

TEST_F(PointerEventsTest, ADragInAScrollViewScrollsAndCancelsTheClick) {
    GameObject* view = MakeElement("View", canvas, {0, 200}, {200, 200});
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = MakeElement("Content", view, {0, 0}, {200, 600});
    scroll->content = Handle<RectTransform>(content->GetComponent<RectTransform>());
    scroll->horizontal = false;
    // Without inertia the content stays where the release leaves it, so the final position can be
    // compared.
    scroll->inertia = false;
    scroll->movementType = MovementType::Clamped;
    int clicks = 0;
    GameObject* item = MakeElement("Item", content, {0, 0}, {100, 40});
    item->AddComponent<Image>();
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Lays the view out before the starting position is read.
    harness.Step();
    float start = content->GetComponent<RectTransform>()->anchoredPosition().y;

    Press(Screen({0, 200}));
    MoveTo(Screen({0, 230}));
    MoveTo(Screen({0, 260}));
    Release(Screen({0, 260}));
    EXPECT_EQ(clicks, 0);
    // The finger went from 200 to 260, and the content must follow by the full 60.
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, start + 60, 1e-3);
    // The item moved up by 60 with the content, so its centre is now at 260. A plain tap there
    // clicks, which shows that the drag cancelled only its own click.
    Tap(Screen({0, 260}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::uitest
