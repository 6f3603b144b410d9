/*
 * Builds two overlay canvases and checks the draw items collected from them for a 540 by 960
 * screen: their order, colour, clip and position.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

class CanvasDrawTest : public UiFixture {};

TEST_F(CanvasDrawTest, OverlayItemsFollowSortingOrderWithMasksAsClipRects) {
    // Top is made first but has the higher sorting order, so its item must come last.
    GameObject* top = MakeCanvas("Top", 3);
    GameObject* bottom = MakeCanvas("Bottom", 1);
    MakeElement("TopImage", top, {0, 0}, {10, 10})->AddComponent<Image>()->color = Color::red;
    GameObject* mask = MakeElement("Mask", bottom, {0, 0}, {100, 50});
    mask->AddComponent<RectMask2D>();
    MakeElement("Masked", mask, {0, 0}, {300, 300})->AddComponent<Image>()->color = Color::green;
    GameObject* faded = MakeElement("Faded", bottom, {0, 0}, {10, 10});
    faded->AddComponent<Image>();
    faded->AddComponent<CanvasGroup>()->alpha = 0;
    harness.Step();

    std::vector<DrawItem> items;
    UiSystem::Of(&world())->CollectOverlay(540, 960, items);
    ASSERT_EQ(items.size(), 2u);  // the faded one draws nothing
    EXPECT_EQ(items[0].vertices[0].color, Color::green);
    EXPECT_TRUE(items[0].hasClip);
    // The 100 by 50 mask is centred on the screen at (270, 480), so its corner is (270 - 50, 480 -
    // 25). The 300 by 300 image is clipped to it.
    EXPECT_EQ(items[0].clip, Rect(220, 455, 100, 50));
    EXPECT_EQ(items[1].vertices[0].color, Color::red);
    EXPECT_EQ(items[1].vertices[0].position, Vector3(265, 475, 0));
}

}  // namespace
}  // namespace engine::uitest
