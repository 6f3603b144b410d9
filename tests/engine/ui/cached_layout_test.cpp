// The layout, rect and raycast caches follow every change that matters:
// a parent resized or moved, a field written by a scene or an animation, an
// object shown or moved under a pointer that stands still.
#include <gmock/gmock.h>

#include "engine/core/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/probe.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

using ::testing::ElementsAre;

class CachedLayoutTest : public UiFixture {};

TEST_F(CachedLayoutTest, ARectFollowsItsParentAndFieldWrites) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeElement("Panel", canvas, {0, 0}, {200, 100});
    GameObject* fill = MakeElement("Fill", panel, {0, 0}, {0, 0});
    auto* fillRect = fill->GetComponent<RectTransform>();
    fillRect->set_anchorMin({0, 0});
    fillRect->set_anchorMax({1, 1});
    harness.Step();
    EXPECT_EQ(fillRect->rect().width, 200);

    // Read once, then the parent grows: the child's cached rect is stale.
    panel->GetComponent<RectTransform>()->set_sizeDelta({300, 100});
    EXPECT_EQ(fillRect->rect().width, 300);

    // A serialised write (as a scene load or an animation makes) bypasses
    // the setters.
    const FieldInfo* f = RectTransform::StaticType().FindField("sizeDelta");
    ASSERT_NE(f, nullptr);
    LoadContext ctx;
    f->read(*panel->GetComponent<RectTransform>(), nlohmann::json::array({120, 100}), ctx);
    EXPECT_EQ(fillRect->rect().width, 120);

    // Re-parented under a smaller parent.
    GameObject* small = MakeElement("Small", canvas, {0, 0}, {50, 50});
    fill->transform()->SetParent(small->transform(), false);
    EXPECT_EQ(fillRect->rect().width, 50);
}

TEST_F(CachedLayoutTest, WorldValuesFollowAnAncestorThatMoves) {
    GameObject* root = world().CreateObject("Root");
    GameObject* mid = world().CreateObject("Mid", root);
    GameObject* leaf = world().CreateObject("Leaf", mid);
    leaf->transform()->set_localPosition({1, 0, 0});
    EXPECT_EQ(leaf->transform()->position().x, 1);
    root->transform()->set_localPosition({10, 0, 0});
    EXPECT_EQ(leaf->transform()->position().x, 11);
    mid->transform()->set_localScale({2, 2, 2});
    EXPECT_EQ(leaf->transform()->position().x, 12);
    EXPECT_EQ(leaf->transform()->InverseTransformPoint({12, 0, 0}).x, 0);
    leaf->transform()->SetParent(nullptr, false);
    EXPECT_EQ(leaf->transform()->position().x, 1);
}

TEST_F(CachedLayoutTest, AStillPointerSeesWhatAppearsOrMovesUnderIt) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* target = MakeElement("Target", canvas, {0, 0}, {80, 80});
    target->AddComponent<Image>();
    auto* probe = target->AddComponent<Probe>();
    target->SetActive(false);
    Press(Screen({0, 0}));
    harness.Step(2);
    EXPECT_TRUE(probe->events.empty());

    target->SetActive(true);
    harness.Step();
    EXPECT_THAT(probe->events, ElementsAre("enter"));

    // Moved away from under the finger.
    target->GetComponent<RectTransform>()->set_anchoredPosition({200, 0});
    harness.Step();
    EXPECT_THAT(probe->events, ElementsAre("enter", "exit"));

    // Back, by a write to the transform itself.
    target->transform()->set_localPosition({0, 0, 0});
    harness.Step();
    EXPECT_THAT(probe->events, ElementsAre("enter", "exit", "enter"));
}

TEST_F(CachedLayoutTest, GroupSwitchesWrittenDirectlyApplyAtOnce) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeElement("Panel", canvas, {0, 0}, {200, 200});
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* target = MakeElement("Target", panel, {0, 0}, {80, 80});
    target->AddComponent<Image>();
    auto* button = target->AddComponent<Selectable>();
    harness.Step();
    EventSystem& events = UiSystem::Of(&world())->events();
    ASSERT_EQ(events.RaycastAll(Screen({0, 0})).size(), 1u);
    EXPECT_TRUE(button->IsInteractable());

    // Plain field writes move no counter; the cached walks read them anew.
    group->blocksRaycasts = false;
    group->interactable = false;
    EXPECT_TRUE(events.RaycastAll(Screen({0, 0})).empty());
    EXPECT_FALSE(button->IsInteractable());
    group->blocksRaycasts = true;
    group->interactable = true;
    EXPECT_EQ(events.RaycastAll(Screen({0, 0})).size(), 1u);
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(CachedLayoutTest, ARectMovedThroughItsTransformKeepsItsPlaceFromItsAnchor) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeElement("Panel", canvas, {0, 0}, {200, 100});
    GameObject* item = MakeElement("Item", panel, {0, 0}, {20, 20});
    auto* rect = item->GetComponent<RectTransform>();
    rect->set_anchorMin({0, 0.5f});
    rect->set_anchorMax({0, 0.5f});
    harness.Step();
    // Placed 110 from the panel's left edge by its transform, while other
    // objects move too; then the panel grows to the right and left.
    GameObject* other = world().CreateObject("Other");
    item->transform()->set_localPosition({10, 0, 0});
    other->transform()->set_localPosition({5, 5, 5});
    harness.Step();
    panel->GetComponent<RectTransform>()->set_sizeDelta({300, 100});
    harness.Step();
    EXPECT_FLOAT_EQ(item->transform()->localPosition().x, -40);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 110);
}

}  // namespace
}  // namespace engine::uitest
