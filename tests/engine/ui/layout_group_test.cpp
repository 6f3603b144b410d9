/*
 * Checks where layout groups put their children, against positions worked out from padding,
 * spacing and alignment. The layout runs either in a harness step or in a forced rebuild of the
 * panel, and must have run before a position or size is read.
 */
#include "engine/ui/layout_group.h"

#include <gmock/gmock.h>

#include "engine/ui/layout_rebuilder.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

class LayoutGroupTest : public UiFixture {
  protected:
    GameObject* canvas = MakeCanvas("Canvas");
    Vector2 Pos(GameObject* go) { return go->GetComponent<RectTransform>()->anchoredPosition(); }
    Vector2 Size(GameObject* go) { return go->GetComponent<RectTransform>()->rect().size(); }
};

TEST_F(LayoutGroupTest, VerticalKeepsSizesWithPaddingSpacingAndAlignment) {
    GameObject* panel = MakeElement("Panel", canvas, {0, 0}, {200, 300});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    GameObject* a = MakeElement("A", panel, {0, 0}, {50, 40});
    GameObject* b = MakeElement("B", panel, {0, 0}, {80, 30});
    GameObject* hidden = MakeElement("Hidden", panel, {0, 0}, {10, 10});
    hidden->SetActive(false);

    harness.Step();  // the layout step
    // From the top-left corner: x right, y down; centre pivots.
    EXPECT_EQ(Pos(a), Vector2(10 + 25, -20 - 20));
    // The centre is at -65 - 15 = -80.
    EXPECT_EQ(Pos(b), Vector2(10 + 40, -(20 + 40 + 5) - 15));
    EXPECT_EQ(Size(b), Vector2(80, 30));

    // Inside the padding 180 is left, so A's centre moves to 10 + 65 + 25 = 100. No frame is
    // stepped: the forced rebuild alone must pick up the new alignment.
    group->childAlignment = TextAnchor::UpperCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel->GetComponent<RectTransform>());
    EXPECT_EQ(Pos(a), Vector2(10 + (180 - 50) * 0.5f + 25, -40));
    // 95 in all. The inactive child adds neither its height of 10 nor another gap of 5.
    EXPECT_FLOAT_EQ(group->preferredHeight(), 20 + 40 + 5 + 30);
}

TEST_F(LayoutGroupTest, HorizontalControlsAndExpandsChildren) {
    GameObject* panel = MakeElement("Row", canvas, {0, 0}, {300, 100});
    auto* group = panel->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    std::vector<GameObject*> cells;
    for (const char* n : {"A", "B", "C"}) cells.push_back(MakeElement(n, panel, {0, 0}, {5, 5}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel->GetComponent<RectTransform>());
    // Two gaps of 10 leave 280 for three cells, about 93.33 each. The third cell's centre is then
    // at about 206.67 + 46.67 = 253.33.
    float w = (300 - 20) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Size(cells[i]).x, w, 1e-3);
        EXPECT_NEAR(Size(cells[i]).y, 100, 1e-3);
        EXPECT_NEAR(Pos(cells[i]).x, i * (w + 10) + w / 2, 1e-3);
        EXPECT_NEAR(Pos(cells[i]).y, -50, 1e-3);
    }
    harness.Step();  // places the canvas on the screen
    // Screen position follows: the first cell's left edge is the row's.
    EXPECT_NEAR(cells[0]->transform()->position().x - w / 2, 270 - 150, 1e-3);
}

}  // namespace
}  // namespace engine::uitest
