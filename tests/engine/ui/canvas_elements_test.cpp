// What a canvas draws and raycasts against, in drawing order: the graphics
// of its active subtree with their group alpha, their blocking switch and
// the rect masks above them.
#include <gmock/gmock.h>

#include "engine/ui/canvas_elements.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/empty_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

class CanvasElementsTest : public UiFixture {};

TEST_F(CanvasElementsTest, GraphicsInDrawingOrderWithTheirGroupsAndMasks) {
    GameObject* root = MakeCanvas("Root");
    // A graphic, then two groups and a mask on one object: the groups count
    // for its own graphic, the mask only for what lies below it.
    GameObject* a = MakeElement("A", root, {0, 0}, {100, 100});
    auto* aImage = a->AddComponent<Image>();
    a->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* quiet = a->AddComponent<CanvasGroup>();
    quiet->alpha = 0.5f;
    quiet->blocksRaycasts = false;
    a->AddComponent<RectMask2D>();
    GameObject* a1 = MakeElement("A1", a, {0, 0}, {10, 10});
    a1->AddComponent<Image>()->set_enabled(false);
    auto* a1Touch = a1->AddComponent<EmptyGraphic>();
    GameObject* a2 = MakeElement("A2", a, {0, 0}, {10, 10});
    a2->AddComponent<Image>();
    a2->SetActive(false);
    // A switched-off nested canvas hides its subtree; a switched-on one does not.
    GameObject* off = MakeElement("Off", a, {0, 0}, {10, 10});
    off->AddComponent<Canvas>()->set_enabled(false);
    off->AddComponent<Image>();
    MakeElement("OffChild", off, {0, 0}, {10, 10})->AddComponent<Image>();
    GameObject* on = MakeElement("On", a, {0, 0}, {10, 10});
    on->AddComponent<Canvas>();
    auto* onImage = on->AddComponent<Image>();
    on->AddComponent<RectMask2D>();
    auto* onChild = MakeElement("OnChild", on, {0, 0}, {10, 10})->AddComponent<Image>();
    auto* b = MakeElement("B", root, {0, 0}, {10, 10})->AddComponent<Image>();
    harness.Step();

    const auto* aRect = a->GetComponent<RectTransform>();
    const auto* onRect = on->GetComponent<RectTransform>();
    struct Expected {
        const Graphic* graphic;
        float alpha;
        bool blocks;
        std::vector<const RectTransform*> masks;
    };
    const Expected expected[] = {
        {aImage, 0.25f, false, {}},
        {a1Touch, 0.25f, false, {aRect}},
        {onImage, 0.25f, false, {aRect}},
        {onChild, 0.25f, false, {aRect, onRect}},
        {b, 1.0f, true, {}},
    };
    const std::vector<CanvasElement>& elements = CanvasElementsOf(*root->GetComponent<Canvas>());
    ASSERT_EQ(elements.size(), std::size(expected));
    for (size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(elements[i].graphic, expected[i].graphic);
        EXPECT_FLOAT_EQ(elements[i].alpha, expected[i].alpha);
        EXPECT_EQ(elements[i].blocksRaycasts, expected[i].blocks);
        EXPECT_EQ(elements[i].masks, expected[i].masks);
        EXPECT_EQ(elements[i].depth, static_cast<int>(i));
    }
}

}  // namespace
}  // namespace engine::uitest
