// A button whose transition is Animation drives the Animator on its object,
// and a screen point is inside a rectangle as the pointer events see it.
#include <gtest/gtest.h>

#include "engine/all/button_animations.h"
#include "engine/anim/animator.h"
#include "engine/anim/controller_json.h"
#include "engine/anim/install.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

// Runs a button through press, release and disabling, and reads the state its Animator reaches
// after the world has stepped. The fixture sets up animation in the world and connects the buttons
// to it before a test makes any object. The second test needs no animation: it asks directly
// whether screen points lie in a box, before and after the box is scaled.
const char* kButtonController = R"({
  "parameters": [{"name": "Normal", "type": "trigger"}, {"name": "Pressed", "type": "trigger"},
                 {"name": "Highlighted", "type": "trigger"}, {"name": "Disabled", "type": "trigger"}],
  "layers": [{"name": "Base", "defaultState": "Normal", "states": [
    {"name": "Normal", "transitions": [{"to": "Pressed", "conditions": [{"parameter": "Pressed", "mode": "if"}]},
                                       {"to": "Disabled", "conditions": [{"parameter": "Disabled", "mode": "if"}]}]},
    {"name": "Pressed", "transitions": [{"to": "Normal", "conditions": [{"parameter": "Normal", "mode": "if"}]},
                                        {"to": "Normal", "conditions": [{"parameter": "Highlighted", "mode": "if"}]}]},
    {"name": "Disabled", "transitions": [{"to": "Normal", "conditions": [{"parameter": "Normal", "mode": "if"}]}]}]}]
})";

class ButtonAnimation : public UiFixture {
protected:
    ButtonAnimation() {
        InstallAnim(world());
        ConnectButtonAnimations(world());
    }
};

// Each input is followed by a step before the state is read, since the Animator moves on only as
// the world steps. The first step brings it into the default state, Normal.
TEST_F(ButtonAnimation, PressAndDisableSetTheirTriggersOnTheButtonsAnimator) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeElement("Play", canvas, {0, 0}, {200, 80});
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    button->transition = SelectableTransition::Animation;
    auto* animator = go->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(ParseController(kButtonController, "Play"));
    harness.Step();
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Normal"));

    Press(Screen({0, 0}));
    harness.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pressed"));
    Release(Screen({0, 0}));
    harness.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Normal"));
    // Only the latest state's trigger is left set.
    EXPECT_FALSE(animator->GetBool("Pressed"));

    button->set_interactable(false);
    harness.Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Disabled"));
    // The controller declares all four triggers, so setting them must not log a missing one.
    EXPECT_FALSE(harness.Logged("does not exist"));
}

// The box is 200 by 80 about (100, -50), so it covers x 0 to 200 and y -90 to -10. The cases lie
// half a unit inside its corners and one unit outside each edge.
TEST_F(ButtonAnimation, RectangleContainsScreenPointFollowsTheRectOnScreen) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeElement("Box", canvas, {100, -50}, {200, 80});
    auto& rect = *go->GetComponent<RectTransform>();
    harness.Step();
    const std::pair<Vector2, bool> cases[] = {
        {Screen({100, -50}), true},  {Screen({0.5f, -89.5f}), true}, {Screen({199.5f, -10.5f}), true},
        {Screen({-1, -50}), false},  {Screen({201, -50}), false},    {Screen({100, -91}), false},
        {Screen({100, -9}), false},
    };
    for (const auto& [point, inside] : cases)
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rect, point, nullptr), inside)
            << point.x << "," << point.y;
    // Scaled to half its size about its centre, the edge points fall outside.
    go->transform()->set_localScale({0.5f, 0.5f, 1});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, Screen({100, -50}), nullptr));
    // Half size leaves x 50 to 150, so 10 is now outside though it was within the full box. No
    // step comes between, so the new scale must count at once.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, Screen({10, -50}), nullptr));
}

}  // namespace
}  // namespace engine::uitest
