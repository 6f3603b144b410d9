// What sits around a Button: renderers with a delayed down look, action
// triggers, the hub merging buttons, the dragging handle, the click logger.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/testing/harness.h"
#include "framework/button/button_add_ons.h"
#include "framework/button/button_renderers.h"
#include "framework/button/dragging.h"
#include "framework/input/input_mapping.h"
#include "framework/install.h"

namespace UniButton {
namespace {

// Gives the tests buttons that are pressed from code, plus one sprite whose colour shows what a
// renderer did.
class ButtonAddOns : public ::testing::Test {
  protected:
    ButtonAddOns() { UniFramework::Install(); }
    Button* MakeButton(const std::string& name) { return h.world().CreateObject(name)->AddComponent<Button>(); }
    // Set by MakeRenderer and pointing at the latest sprite it made; ShowsDown dereferences it, so
    // a renderer must be made first.
    engine::SpriteRenderer* sprite = nullptr;
    ButtonRenderer_SpriteColor* MakeRenderer(Button* b, float delay) {
        auto* go = h.world().CreateObject("Look");
        // The object stays inactive while the button and delay are assigned, so the renderer is
        // first enabled with its settings complete.
        go->SetActive(false);
        sprite = go->AddComponent<engine::SpriteRenderer>();
        auto* r = go->AddComponent<ButtonRenderer_SpriteColor>();
        r->button = engine::Handle<Button>(b);
        r->downDelay = delay;
        go->SetActive(true);
        h.Step();
        return r;
    }
    // Compares the whole colour, alpha included, so a sprite with a changed alpha does not count
    // as down even when it is black.
    bool ShowsDown() const { return sprite->color == engine::Color::black; }
    engine::testing::Harness h;
};

TEST_F(ButtonAddOns, ADelayedDownLookShowsOnlyForALongEnoughPress) {
    // Makes the delay countable in frames: 0.2 s is four steps, so two steps fall short of it.
    h.dt = 0.05f;
    Button* b = MakeButton("B");
    MakeRenderer(b, 0.2f);
    EXPECT_FALSE(ShowsDown());
    b->Press();
    h.Step(2);  // 0.1 s
    b->Release();
    // Another 0.5 s, well past the delay, shows that the release dropped the pending look and did
    // not merely postpone it.
    h.Step(10);
    EXPECT_FALSE(ShowsDown());
    b->Press();
    // 0.15 s, still short of the delay; the two steps after the check bring it to 0.25 s.
    h.Step(3);
    EXPECT_FALSE(ShowsDown());
    h.Step(2);  // past 0.2 s
    EXPECT_TRUE(ShowsDown());
    b->Release();
    // No step since the release: the delay applies to the down look, while the up look returns at
    // once.
    EXPECT_FALSE(ShowsDown());
}

TEST_F(ButtonAddOns, ARendererShowsTheCurrentStateWhenEnabledAgain) {
    Button* b = MakeButton("B");
    auto* r = MakeRenderer(b, 0);
    r->set_enabled(false);
    b->Press();
    EXPECT_FALSE(ShowsDown());  // not listening while disabled
    r->set_enabled(true);
    EXPECT_TRUE(ShowsDown());  // shows the current state
    r->set_enabled(false);
    // Turned off and on while the button is held, to check that the renderer still hears the
    // release that follows.
    r->set_enabled(true);
    b->Release();
    EXPECT_FALSE(ShowsDown());
    // Painted by hand, so the black seen after the next press has to come from the renderer
    // reacting to it.
    sprite->color = engine::Color::white;
    b->Press();
    EXPECT_TRUE(ShowsDown());
}

TEST_F(ButtonAddOns, TheColourRendererCanKeepTheShownAlpha) {
    Button* b = MakeButton("B");
    auto* r = MakeRenderer(b, 0);
    r->dontControlAlpha = true;
    // Set after the renderer's first frame. The press then turns red to 0 for black but leaves
    // this alpha alone.
    sprite->color.a = 0.3f;
    b->Press();
    EXPECT_FLOAT_EQ(sprite->color.r, 0);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.3f);
}

TEST_F(ButtonAddOns, ObjectActivationSwapsItsObjects) {
    Button* b = MakeButton("B");
    auto* upObject = h.world().CreateObject("Up");
    auto* downObject = h.world().CreateObject("Down");
    auto* go = h.world().CreateObject("Look");
    go->SetActive(false);
    auto* r = go->AddComponent<ButtonRenderer_ObjectActivation>();
    r->button = engine::Handle<Button>(b);
    // The second entry is an empty handle, which the renderer has to pass over.
    r->activateOnUp = {engine::Handle<engine::GameObject>(upObject), {}};
    r->activateOnDown = {engine::Handle<engine::GameObject>(downObject)};
    go->SetActive(true);
    // Checked without stepping a frame: activation itself applies the button's current state to
    // both lists.
    EXPECT_TRUE(upObject->activeSelf());
    EXPECT_FALSE(downObject->activeSelf());
    b->Press();
    EXPECT_FALSE(upObject->activeSelf());
    EXPECT_TRUE(downObject->activeSelf());
}

TEST_F(ButtonAddOns, TriggersForwardTheirCallbackUntilDestroyed) {
    Button* b = MakeButton("B");
    auto* go = h.world().CreateObject("Trigger");
    // The triggers get their button before the object becomes active, so it is known when they
    // first start up.
    go->SetActive(false);
    auto* onDown = go->AddComponent<ButtonActionTrigger_OnDown>();
    auto* onClick = go->AddComponent<ButtonActionTrigger_OnClick>();
    onDown->button = onClick->button = engine::Handle<Button>(b);
    int downs = 0, clicks = 0;
    onDown->onEvent.AddListener([&] { ++downs; });
    onClick->onEvent.AddListener([&] { ++clicks; });
    go->SetActive(true);
    b->Press();
    b->Release();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    engine::Destroy(go);
    h.Step();
    b->Press();
    b->Release();
    // The button outlives the trigger, so an unchanged count shows that the callback was detached
    // along with it.
    EXPECT_EQ(downs, 1);
}

// Two input buttons drive a third through a hub, and the counters record what the controlled
// button reports.
class HubTest : public ButtonAddOns {
  protected:
    HubTest() {
        controlled = MakeButton("Controlled");
        a = MakeButton("A");
        b = MakeButton("B");
        auto* go = h.world().CreateObject("Hub");
        go->SetActive(false);
        auto* hub = go->AddComponent<ButtonHubController>();
        hub->controlledButton = engine::Handle<Button>(controlled);
        // An empty handle sits between the two inputs, so every test here also checks that the hub
        // tolerates one.
        hub->inputButtons = {engine::Handle<Button>(a), {}, engine::Handle<Button>(b)};
        go->SetActive(true);
        controlled->onClick.Add([this] { ++clicks; });
        // The bool marks a change caused by a cancel, so ordinary presses and releases add
        // nothing.
        controlled->onStateChange.Add([this](Button*, bool c) { cancels += c ? 1 : 0; });
    }
    Button *controlled, *a, *b;
    int clicks = 0, cancels = 0;
};

TEST_F(HubTest, StaysDownWhileEitherInputIsDownAndClicksAtTheLastRelease) {
    a->Press();
    b->Press();
    // B is still held, so this release must neither lift the controlled button nor click it.
    a->Release();
    EXPECT_TRUE(controlled->Pressed());
    EXPECT_EQ(clicks, 0);
    b->Release();
    EXPECT_FALSE(controlled->Pressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(HubTest, ACancelOfTheLastInputCancelsTheControlledButton) {
    a->Press();
    // With no other input down, the cancel is passed on as a cancel, not as a release, and so
    // gives no click.
    a->Cancel();
    EXPECT_FALSE(controlled->Pressed());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(cancels, 1);
}

TEST_F(HubTest, ADisabledControlledButtonIgnoresItsInputs) {
    controlled->set_enabled(false);
    a->Press();
    EXPECT_FALSE(controlled->Pressed());
}

TEST_F(ButtonAddOns, TheDebugLoggerWritesEveryClick) {
    Button* b = MakeButton("Play");
    // No button is assigned: the logger works with the one on its own object.
    b->gameObject()->AddComponent<uniButton_Debug_OnClick>();
    b->Press();
    b->Release();
    EXPECT_TRUE(h.Logged("On Click : "));
}

TEST_F(ButtonAddOns, ADragStartsAtASwipeAndStopsAtTheButtonsUp) {
    Button* b = MakeButton("B");
    auto* controller = b->gameObject()->AddComponent<TouchButtonController>();
    controller->controlledButton = engine::Handle<Button>(b);
    auto* handle = h.world().CreateObject("Handle")->AddComponent<DraggingHandle>();
    handle->button = engine::Handle<Button>(b);
    handle->touchButtonController = engine::Handle<TouchButtonController>(controller);
    int starts = 0, stops = 0;
    handle->onStartDragging.Add([&](DraggingHandle*) { ++starts; });
    handle->onStopDragging.Add([&](DraggingHandle*) { ++stops; });
    // Lets the new components run a frame before the finger goes down.
    h.Step();
    h.TouchDown(0, 100, 100);
    h.Step(2);
    // Holding still for two frames is a press but not yet a drag.
    EXPECT_FALSE(handle->IsDragging());
    h.TouchMove(0, 140, 100);
    h.Step(2);
    EXPECT_TRUE(handle->IsDragging());
    // Measured from where the finger went down: 140 - 100 = 40.
    EXPECT_NEAR(handle->DraggingDistance(), 40, 0.01f);
    // Further movement continues the same drag, so the start count must stay at 1.
    h.TouchMove(0, 160, 100);
    h.Step(2);
    EXPECT_EQ(starts, 1);
    h.TouchUp(0, 160, 100);
    h.Step(2);
    EXPECT_FALSE(handle->IsDragging());
    EXPECT_EQ(stops, 1);
}

TEST_F(ButtonAddOns, KeysPressAtTheFirstNameAndReleaseWhenNoneIsHeld) {
    using namespace UniInput;
    // The active names are static and outlive a test's world, so they are cleared here and again
    // at the end to keep tests independent.
    InputManager::ForgetActiveNames();
    // Activates the scheme by name before its object exists; the object below carries the same
    // name.
    InputManager::ActivateScheme("Keys", true);
    auto* schemeObject = h.world().CreateObject("Keys");
    schemeObject->SetActive(false);
    auto* scheme = schemeObject->AddComponent<InputMappingScheme>();
    // The object names matter: the controller's keys further down refer to the mapping lists as
    // "Jump" and "Up".
    for (const char* name : {"Jump", "Up"}) {
        auto* listObject = h.world().CreateObject(name, schemeObject);
        auto* key = listObject->AddComponent<InputButtonMapping_KeyCode>();
        // Wrapped in std::string because comparing two char pointers would compare addresses, not
        // text.
        key->keyCode = name == std::string("Jump") ? "Space" : "Up";
        auto* list = listObject->AddComponent<InputButtonMappingList>();
        list->inputButtonMappings.emplace_back(key);
        scheme->inputButtonMappingLists.emplace_back(list);
    }
    schemeObject->SetActive(true);
    auto* managerObject = h.world().CreateObject("Input");
    managerObject->SetActive(false);
    // The manager also stays inactive until it holds the scheme, which is complete by then.
    managerObject->AddComponent<InputManager>()->inputMappingSchemes.emplace_back(scheme);
    managerObject->SetActive(true);

    Button* b = MakeButton("B");
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    auto* keys = b->gameObject()->AddComponent<KeyButtonController>();
    keys->controlledButton = engine::Handle<Button>(b);
    keys->keys = {"Jump", "Up"};
    h.Step();
    h.KeyDown(engine::KeyCode::Space);
    h.Step();
    EXPECT_TRUE(b->Pressed());
    h.KeyDown(engine::KeyCode::Up);
    h.Step();
    // Up is still held, so letting go of Space leaves the button pressed.
    h.KeyUp(engine::KeyCode::Space);
    h.Step(2);
    EXPECT_TRUE(b->Pressed());
    h.KeyUp(engine::KeyCode::Up);
    h.Step(2);
    EXPECT_FALSE(b->Pressed());
    // The two overlapping keys make one press, so there is one click, given when the last key is
    // let go.
    EXPECT_EQ(clicks, 1);
    InputManager::ForgetActiveNames();
}

}  // namespace
}  // namespace UniButton
