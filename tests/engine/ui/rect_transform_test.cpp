/*
 * Checks how anchors, pivot, size and offsets turn into a local rect, a local position and world
 * corners, and how a scaler resizes the canvas. The fixture builds a 200 x 100 parent at the
 * centre of a canvas, and Child hangs a new RectTransform under it. Rect and position are mostly
 * read straight after the setters, without a frame; steps appear where the canvas, its scaler or a
 * directly written Transform has to be taken up.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas_scaler.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

// One row of the table: the settings to apply, then the rect and local position they must produce.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // In the element's own space, where the pivot is the origin; a top-left pivot therefore gives
    // a rect running from y = -40 up to 0.
    Rect rect;
    // Where the pivot lies, measured from the parent's centre.
    Vector2 localPosition;
};

class RectTransformTest : public UiFixture {
  protected:
    RectTransformTest() {
        canvas = MakeCanvas("Canvas");
        parent = MakeElement("Parent", canvas, {0, 0}, {200, 100});
    }
    // Each call adds another child, so the cases in a loop start from fresh settings instead of
    // inheriting the previous ones.
    RectTransform* Child() {
        GameObject* go = world().CreateObject("Child", parent);
        return go->AddComponent<RectTransform>();
    }
    GameObject* canvas;
    GameObject* parent;
};

// Parent rect: 200 x 100 around its centre.
const RectCase kCases[] = {
    {"centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {50, 20},
     {10, 5},
     {-25, -10, 50, 20},
     {10, 5}},
    {"stretch inset",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -10},
     {0, 0},
     {-90, -45, 180, 90},
     {0, 0}},
    {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {30, 40}, {5, -5}, {0, -40, 30, 40}, {-95, 45}},
    {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {30, 40}, {0, 0}, {-30, 0, 30, 40}, {100, -50}},
    {"row, left pivot",
     {0, 0.5f},
     {1, 0.5f},
     {0, 0.5f},
     {0, 10},
     {0, 0},
     {0, -5, 200, 10},
     {-100, 0}},
};

// Size is the anchor span times the parent's size, plus sizeDelta. For "stretch inset" that is 200
// - 20 = 180 by 100 - 10 = 90, and the centred pivot starts the rect at (-90, -45). For "top-left
// pivot" the anchor is the parent's corner (-100, 50), and adding (5, -5) gives (-95, 45).
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveRectAndPosition) {
    for (const RectCase& c : kCases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = Child();
        rt->set_anchorMin(c.anchorMin);
        rt->set_anchorMax(c.anchorMax);
        rt->set_pivot(c.pivot);
        rt->set_sizeDelta(c.sizeDelta);
        rt->set_anchoredPosition(c.anchoredPosition);
        EXPECT_EQ(rt->rect(), c.rect);
        Vector3 lp = rt->transform()->localPosition();
        EXPECT_FLOAT_EQ(lp.x, c.localPosition.x);
        EXPECT_FLOAT_EQ(lp.y, c.localPosition.y);
    }
}

TEST_F(RectTransformTest, AStretchedRectTakesTheSizeOfEachNewParent) {
    GameObject* other = MakeElement("Other", canvas, {0, 0}, {60, 40});
    RectTransform* rt = Child();
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({1, 1});
    // With anchors at opposite corners, a zero sizeDelta makes the rect exactly as large as its
    // parent, so later sizes come from the parent alone.
    rt->set_sizeDelta({0, 0});
    EXPECT_EQ(rt->rect().width, 200);
    rt->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(rt->rect().width, 60);
    EXPECT_EQ(rt->rect().height, 40);
    rt->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(rt->rect().height, 100);
    rt->transform()->SetParent(nullptr, false);  // a root has no parent rect
    EXPECT_EQ(rt->rect().width, 0);
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
    RectTransform* rt = Child();
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({1, 1});
    // Offsets are measured from the anchored corners: the width is 200 - 10 - 30 = 160 and the
    // height 100 - 20 - 40 = 40. The edges run from -90 to 70 and from -30 to 10, so the centre is
    // at (-10, -10).
    rt->set_offsetMin({10, 20});
    rt->set_offsetMax({-30, -40});
    EXPECT_EQ(rt->rect().size(), Vector2(160, 40));
    EXPECT_FLOAT_EQ(rt->transform()->localPosition().x, -10);
    EXPECT_FLOAT_EQ(rt->transform()->localPosition().y, -10);
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));

    // The anchors stay stretched, so the width of 50 has to come from sizeDelta: 50 - 200 = -150.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_FLOAT_EQ(rt->rect().width, 50);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -150);
}

TEST_F(RectTransformTest, OverlayCanvasWorldIsScreenPixels) {
    harness.Step();
    RectTransform* rt = Child();
    rt->set_sizeDelta({50, 20});
    rt->set_anchoredPosition({10, 5});
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // Corner 0 is the bottom left, (255, 475), and corner 2 the top right, (305, 495). The parent
    // is centred on the canvas, so its centre is screen point (270, 480).
    EXPECT_EQ(corners[0], Vector3(270 + 10 - 25, 480 + 5 - 10, 0));
    EXPECT_EQ(corners[2], Vector3(270 + 10 + 25, 480 + 5 + 10, 0));
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->rect().size(), Vector2(540, 960));
}

TEST_F(RectTransformTest, LocalPositionWrittenByCodeStillMovesTheElement) {
    RectTransform* rt = parent->GetComponent<RectTransform>();
    harness.Step();
    // A screen parked off-screen through its Transform.
    rt->transform()->set_localPosition({-10000, 0, 0});
    harness.Step();
    EXPECT_FLOAT_EQ(rt->transform()->localPosition().x, -10000);
    // A position written to the Transform is carried back into anchoredPosition, so the step does
    // not overwrite it with the old anchored value.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-10000, 0));
    rt->transform()->set_localPosition({0, 0, 0});
    harness.Step();
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
    // The other direction needs no frame: the local position is right as soon as the setter
    // returns.
    rt->set_anchoredPosition({10000, 10000});
    EXPECT_EQ(rt->transform()->localPosition(), Vector3(10000, 10000, 0));
}

TEST_F(RectTransformTest, ScaleWithScreenSizeBlendsWidthAndHeight) {
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // 540 / 1080 and 960 / 1920 are both 0.5, so their blend is 0.5 as well. The canvas rect is
    // the screen size divided by the scale: 540 / 0.5 = 1080 and 960 / 0.5 = 1920.
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    harness.Step();
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->rect().size(), Vector2(1080, 1920));
    EXPECT_FLOAT_EQ(canvas->transform()->localScale().x, 0.5f);

    scaler->referenceResolution = {0, 1920};  // damaged content: logged, scale 1
    harness.Step();
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1.0f);
    EXPECT_TRUE(harness.Logged("reference resolution"));
}

}  // namespace
}  // namespace engine::uitest
