// A finger that rests while other things in the world move keeps its last
// raycast, and still sees every change that moves what is under it: a
// target resized, scaled, moved through its transform, switched off by a
// group, a field or a filter, or covered by a canvas sorted above it.
#include <gmock/gmock.h>

#include <functional>

#include "engine/core/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/probe.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

// A filter whose answer is a plain switch.
class Switchable : public Component, public ICanvasRaycastFilter {
    PA_TYPE(Switchable, Component)
  public:
    bool accept = true;
    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return accept; }
};

}  // namespace
PA_DEFINE_TYPE(Switchable, "UiTestSwitchable", "uitest.UiTestSwitchable") {}
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class KeptRaycastTest : public UiFixture {
  protected:
    KeptRaycastTest() {
        canvas = MakeCanvas("Canvas");
        panel = MakeElement("Panel", canvas, {0, 0}, {200, 200});
        group = panel->AddComponent<CanvasGroup>();
        // Stretched over the middle of the panel: 100 wide.
        target = MakeElement("Target", panel, {0, 0}, {-100, -100});
        target->GetComponent<RectTransform>()->set_anchorMin({0, 0});
        target->GetComponent<RectTransform>()->set_anchorMax({1, 1});
        image = target->AddComponent<Image>();
        probe = target->AddComponent<Probe>();
        mover = world().CreateObject("Mover");
        // The finger rests 30 right of the target's centre.
        Press(Screen({30, 0}));
        Frames(3);
        probe->events.clear();
    }
    // Frames in which something outside the UI moves.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            mover->transform()->set_localPosition({static_cast<float>(++moves), 0, 0});
            harness.Step();
        }
    }
    uint64_t Raycasts() { return UiSystem::Of(&world())->events().pointerRaycasts(); }

    GameObject *canvas, *panel, *target, *mover;
    CanvasGroup* group;
    Image* image;
    Probe* probe;
    int moves = 0;
};

TEST_F(KeptRaycastTest, AFingerAtRestOverAWorldInMotionRaycastsNoMore) {
    const uint64_t before = Raycasts();
    Frames(10);
    EXPECT_EQ(Raycasts(), before);
    EXPECT_THAT(probe->events, IsEmpty());
    // Other rects laid out again (a slider's fill) change nothing either.
    GameObject* other = MakeElement("Other", canvas, {0, -300}, {50, 50});
    other->AddComponent<Image>();
    Frames(1);
    const uint64_t withOther = Raycasts();
    for (float w : {60.0f, 70.0f, 80.0f}) {
        other->GetComponent<RectTransform>()->set_sizeDelta({w, 50});
        Frames(1);
    }
    EXPECT_EQ(Raycasts(), withOther);
    EXPECT_THAT(probe->events, IsEmpty());
}

TEST_F(KeptRaycastTest, EveryChangeUnderTheFingerIsSeen) {
    Switchable* filter = nullptr;
    GameObject* cover = nullptr;
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the parent shrinks", [&] { panel->GetComponent<RectTransform>()->set_sizeDelta({140, 200}); }},
        {"the parent is scaled", [&] { panel->transform()->set_localScale({0.5f, 1, 1}); }},
        {"moved through its transform", [&] { target->transform()->set_localPosition({-60, 0, 0}); }},
        {"a group stops blocking", [&] { group->blocksRaycasts = false; }},
        {"no longer a target", [&] { image->raycastTarget = false; }},
        {"a filter says no", [&] { filter->accept = false; }},
        {"a canvas sorted above", [&] { cover->GetComponentInParent<Canvas>()->sortingOrder = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the finger over the target.
        filter = target->AddComponent<Switchable>();
        GameObject* above = MakeCanvas("Above", -1);
        cover = MakeElement("Cover", above, {30, 0}, {20, 20});
        cover->AddComponent<Image>();
        Frames(2);
        probe->events.clear();

        c.change();
        Frames(1);
        EXPECT_THAT(probe->events, ElementsAre("exit"));

        // Back as it was.
        panel->GetComponent<RectTransform>()->set_sizeDelta({200, 200});
        panel->transform()->set_localScale({1, 1, 1});
        target->GetComponent<RectTransform>()->set_anchoredPosition({0, 0});
        group->blocksRaycasts = true;
        image->raycastTarget = true;
        world().Destroy(filter);
        world().Destroy(above);
        Frames(2);
        EXPECT_THAT(probe->events, ElementsAre("exit", "enter"));
        probe->events.clear();
    }
}

}  // namespace
}  // namespace engine::uitest
