/*
 * Loads a canvas and a button from scene JSON, then taps the button to see that its onClick
 * binding calls a method on another object. The type named in the scene is registered first, the
 * scene is loaded, and a frame is stepped before the button's screen rect is read and tapped.
 */
#include <gmock/gmock.h>

#include "engine/core/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform_utility.h"
#include "tests/engine/ui/probe.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

// The button refers by id to object 3, which is defined after it, so references have to resolve
// whatever the order of objects.
const char* kScene = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [
     {"type": "RectTransform"},
     {"type": "Canvas", "fields": {"renderMode": "ScreenSpaceOverlay", "sortingOrder": 2}},
     {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920]}}],
   "children": [
     {"id": 2, "name": "Play", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                             "anchoredPosition": [0, 100], "sizeDelta": [400, 120]}},
        {"type": "Image", "fields": {"color": "#3080FF", "type": "Sliced"}},
        {"type": "Button", "fields": {"onClick": [
           {"target": {"ref": 3, "component": "UiProbe"}, "method": "Ping"},
           {"target": {"ref": 3, "component": "UiProbe"}, "method": "NoSuchMethod"}]}}]}]},
  {"id": 3, "name": "Handler", "components": [{"type": "UiProbe"}]}
]})";

class SceneButtonTest : public UiFixture {};

TEST_F(SceneButtonTest, TappingASceneButtonRunsItsBoundHandler) {
    // Must come before LoadScene, because the scene creates and binds this component by its type
    // name.
    RegisterType<Probe>();
    harness.AddScene("Menu", kScene);
    ASSERT_TRUE(harness.LoadScene("Menu"));
    EXPECT_TRUE(harness.Logged("NoSuchMethod"));  // the broken binding is dropped
    harness.Step();

    GameObject* play = world().Find("Play");
    ASSERT_NE(play, nullptr);
    // Reference 1080 wide on a 540 screen: scale 0.5, so the button is 200 x 60
    // pixels, its bottom 50 pixels above the screen's bottom.
    Rect screen = RectTransformUtility::ScreenRect(*play->GetComponent<RectTransform>(), nullptr);
    // The button is centred on x = 270, so its left edge is at 270 - 200 / 2 = 170.
    EXPECT_EQ(screen, Rect(170, 50, 200, 60));

    Tap(RectTransformUtility::ScreenCenter(*play->GetComponent<RectTransform>()));
    // The Probe is on Handler, not on the button, so this count comes from the bound Ping call.
    EXPECT_EQ(world().Find("Handler")->GetComponent<Probe>()->clicks, 1);
    // Outside the button, which spans 170 to 370 across and 50 to 110 up.
    Tap({10, 10});
    EXPECT_EQ(world().Find("Handler")->GetComponent<Probe>()->clicks, 1);
}

}  // namespace
}  // namespace engine::uitest
