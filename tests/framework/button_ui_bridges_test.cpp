// The add-ons that meet the UI toolkit and the screen: the bridge that drives
// a UI button from a framework button, the guard that holds a UI button's
// animation in its disabled state, and the mover that keeps the grabbed
// point of an object under the finger.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/controller_json.h"
#include "engine/anim/install.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/button/button_add_ons.h"
#include "framework/button/dragging.h"
#include "framework/install.h"
#include "tests/engine/ui/ui_fixture.h"

namespace UniButton {
namespace {

using engine::uitest::UiFixture;

class UiBridges : public UiFixture {
  protected:
    UiBridges() {
        UniFramework::Install();
        engine::InstallAnim(world());
    }
    engine::Button* MakeUiButton() {
        engine::GameObject* canvas = MakeCanvas("Canvas");
        engine::GameObject* go = MakeElement("Play", canvas, {0, 0}, {200, 80});
        go->AddComponent<engine::Image>();
        auto* ui = go->AddComponent<engine::Button>();
        ui->onClick.AddListener([this] { ++uiClicks; });
        return ui;
    }
    int uiClicks = 0;
};

TEST_F(UiBridges, TheUiButtonFollowsTheFrameworkButtonAndClicksOnlyOnARelease) {
    engine::Button* ui = MakeUiButton();
    auto* host = world().CreateObject("Bridge");
    host->SetActive(false);
    auto* b = host->AddComponent<Button>();
    auto* bridge = host->AddComponent<ControlUIButtonWithUniButton>();
    bridge->button = engine::Handle<Button>(b);
    bridge->uiButton = engine::Handle<engine::Button>(ui);
    host->SetActive(true);
    harness.Step();

    b->Press();
    EXPECT_EQ(ui->currentSelectionState(), engine::Selectable::SelectionState::Pressed);
    b->Release();
    EXPECT_EQ(uiClicks, 1);
    EXPECT_NE(ui->currentSelectionState(), engine::Selectable::SelectionState::Pressed);

    b->Press();
    b->Cancel();  // up without a click
    EXPECT_EQ(uiClicks, 1);
    EXPECT_NE(ui->currentSelectionState(), engine::Selectable::SelectionState::Pressed);

    engine::Destroy(host);
    harness.Step();
    auto* other = world().CreateObject("Other")->AddComponent<Button>();
    other->Press();
    other->Release();
    EXPECT_EQ(uiClicks, 1);
}

const char* kController = R"({
  "parameters": [{"name": "Normal", "type": "trigger"}, {"name": "Disabled", "type": "trigger"}],
  "layers": [{"name": "Base", "defaultState": "Normal", "states": [
    {"name": "Normal", "transitions": [{"to": "Disabled", "conditions": [{"parameter": "Disabled", "mode": "if"}]}]},
    {"name": "Disabled", "transitions": [{"to": "Normal", "conditions": [{"parameter": "Normal", "mode": "if"}]}]}]}]
})";

TEST_F(UiBridges, TheGuardPutsANonInteractableButtonBackInItsDisabledState) {
    engine::Button* ui = MakeUiButton();
    ui->transition = engine::SelectableTransition::None;  // only the guard drives it
    auto* animator = ui->gameObject()->AddComponent<engine::Animator>();
    animator->set_runtimeAnimatorController(engine::ParseController(kController, "Play"));
    ui->gameObject()->AddComponent<EnforceDeactivateStateWhenButtonNotInteractable>()->uiButton =
        engine::Handle<engine::Button>(ui);
    harness.Step();
    auto in = [&](const char* state) { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); };
    ASSERT_TRUE(in("Normal"));

    ui->set_interactable(false);
    harness.Step();
    EXPECT_TRUE(in("Disabled"));
    // Something else sends it back to normal: the same frame ends disabled.
    animator->SetTrigger("Normal");
    harness.Step();
    EXPECT_TRUE(in("Disabled"));
    harness.Step(3);
    EXPECT_TRUE(in("Disabled"));

    // Interactable again, the guard leaves the state to the button's own triggers.
    ui->set_interactable(true);
    harness.Step();
    EXPECT_TRUE(in("Disabled"));
    animator->SetTrigger("Normal");
    harness.Step(2);
    EXPECT_TRUE(in("Normal"));
}

TEST_F(UiBridges, ADraggedObjectKeepsTheGrabbedPointUnderTheFinger) {
    auto* camObject = world().CreateObject("Camera");
    camObject->transform()->set_position({0, 0, -10});
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 4.8f;  // 100 pixels per unit on the 960-pixel screen
    auto* target = world().CreateObject("Piece");
    target->transform()->set_position({1, 0, 0});

    auto* b = world().CreateObject("Pad")->AddComponent<Button>();
    auto* controller = b->gameObject()->AddComponent<TouchButtonController>();
    controller->controlledButton = engine::Handle<Button>(b);
    auto* handle = b->gameObject()->AddComponent<DraggingHandle>();
    handle->button = engine::Handle<Button>(b);
    handle->touchButtonController = engine::Handle<TouchButtonController>(controller);
    auto* mover = world().CreateObject("Mover")->AddComponent<DraggingMover>();
    mover->draggingHandle = engine::Handle<DraggingHandle>(handle);
    mover->transformToDrag = engine::Handle<engine::Transform>(target->transform());
    mover->draggingMovementCamera = engine::Handle<engine::Camera>(cam);
    harness.Step();

    // The piece's centre is at screen (370, 480); grabbed 30 pixels to its left.
    const engine::Vector3 centre = cam->WorldToScreenPoint(target->transform()->position());
    ASSERT_NEAR(centre.x, 370, 0.5f);
    harness.TouchDown(0, 340, 480);
    harness.Step(2);
    harness.TouchMove(0, 400, 520);
    harness.Step(2);
    ASSERT_TRUE(handle->IsDragging());
    EXPECT_NEAR(mover->dragOffset.x, -30, 0.5f);
    const engine::Vector3 now = cam->WorldToScreenPoint(target->transform()->position());
    EXPECT_NEAR(now.x, 430, 0.5f);  // 30 pixels to the right of the finger
    EXPECT_NEAR(now.y, 520, 0.5f);
    EXPECT_NEAR(target->transform()->position().z, 0, 1e-4f);  // its depth is kept

    harness.TouchUp(0, 400, 520);
    harness.Step(2);
    EXPECT_FALSE(handle->IsDragging());
    harness.TouchDown(0, 100, 100);
    harness.Step(2);
    EXPECT_NEAR(cam->WorldToScreenPoint(target->transform()->position()).x, 430, 0.5f);
}

}  // namespace
}  // namespace UniButton
