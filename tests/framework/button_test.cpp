// The button state machine as tables of requests and frame steps, each
// against the callbacks it must report in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "framework/button/button.h"
#include "framework/install.h"

namespace UniButton {
namespace {

// Drives a Button through requests and fixed time steps and compares the callbacks it fires with
// an expected string of words. The listeners append one word per callback to a shared list, and
// Take joins and empties that list, so each comparison sees just what fired since the previous
// Take. The fixture connects the recorder to a new Button for each test. A Take whose result is
// dropped separates the callbacks of the setup from those being checked.
struct Recorder {
    std::vector<std::string> calls;
    void Attach(Button& b) {
        b.onDown.Add([this] { calls.push_back("down"); });
        b.onUp.Add([this] { calls.push_back("up"); });
        b.onClick.Add([this] { calls.push_back("click"); });
        b.onHold.Add([this] { calls.push_back("hold"); });
        b.onToggle.Add([this](bool on) { calls.push_back(on ? "toggle+" : "toggle-"); });
        b.onStateChange.Add([this](Button*, bool cancel) { calls.push_back(cancel ? "state(cancel)" : "state"); });
    }
    std::string Take() {
        std::string s;
        for (auto& c : calls) s += (s.empty() ? "" : " ") + c;
        calls.clear();
        return s;
    }
};

class ButtonTest : public ::testing::Test {
  protected:
    ButtonTest() {
        UniFramework::Install();
        button = h.world().CreateObject("Button")->AddComponent<Button>();
        rec.Attach(*button);
    }
    engine::testing::Harness h;
    Button* button = nullptr;
    Recorder rec;
};

TEST_F(ButtonTest, RequestsGiveTheirCallbacksInOrder) {
    struct Case {
        const char* name;
        Button::EButtonType type;
        std::vector<std::string> requests;  // press, release, cancel
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"click press twice", Button::EButtonType::ClickButton, {"press", "press"}, "down state"},
        {"click press release", Button::EButtonType::ClickButton, {"press", "release"}, "down state click up state"},
        {"click cancel", Button::EButtonType::ClickButton, {"press", "cancel"}, "down state up state(cancel)"},
        {"release when up", Button::EButtonType::ClickButton, {"release", "cancel"}, ""},
        {"toggle press twice", Button::EButtonType::ToggleButton, {"press", "press"},
         "down toggle+ state up toggle- state"},
        {"toggle release ignored", Button::EButtonType::ToggleButton, {"press", "release"}, "down toggle+ state"},
        {"toggle cancel", Button::EButtonType::ToggleButton, {"press", "cancel"},
         "down toggle+ state up toggle- state(cancel)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left the button down, as "press press" on a click button
        // does. It is cancelled while its old type still applies, and the Take below drops the
        // callbacks this causes.
        button->Cancel();
        button->buttonType = c.type;
        rec.Take();
        for (const std::string& r : c.requests) {
            if (r == "press") button->Press();
            else if (r == "release") button->Release();
            else button->Cancel();
        }
        EXPECT_EQ(rec.Take(), c.expected);
    }
}

TEST_F(ButtonTest, RepeatFiresAfterTheFirstDelayThenEveryPeriod) {
    button->repeat.repeatButton = true;
    button->Press();
    rec.Take();
    std::vector<float> clicks;
    float t = 0;
    for (int i = 0; i < 35; ++i) {  // 0.35 s in 0.01 s steps
        button->Step(0.01f);
        t += 0.01f;
        // Take runs on every step, so a click is dated by the end of the step that fired it.
        if (rec.Take().find("click") != std::string::npos) clicks.push_back(t);
    }
    ASSERT_GE(clicks.size(), 2u);
    // The tolerance is one 0.01 s step plus rounding. A third click may or may not fall inside the
    // 0.35 s run, so the count above is only a lower bound.
    EXPECT_NEAR(clicks[0], 0.25f, 0.011f);
    EXPECT_NEAR(clicks[1], 0.30f, 0.011f);
    EXPECT_FALSE(button->hold.held);  // every repeat restarts the hold timer
}

TEST_F(ButtonTest, APressAfterAReleaseInARepeatFrameWaitsTheFirstDelay) {
    button->repeat.repeatButton = true;
    button->Press();
    // Stops at the first step that repeats; the bound of 40 steps (0.4 s) keeps a button that
    // never repeats from looping forever.
    for (int i = 0; i < 40 && !button->repeat.repeating; ++i) button->Step(0.01f);
    ASSERT_TRUE(button->repeat.repeating);  // released in the frame of a repeat
    button->Release();
    button->Press();
    EXPECT_FLOAT_EQ(button->repeat.pressedTimeRemainingBeforeNextRepeat, button->repeat.firstRepeatButtonDelay);
    rec.Take();
    // Longer than the 0.05 s between repeats but shorter than the 0.25 s first delay, so a
    // countdown left over from the earlier press would show up here as a click.
    for (int i = 0; i < 20; ++i) button->Step(0.01f);  // 0.2 s: no repeat yet
    EXPECT_EQ(rec.Take().find("click"), std::string::npos);
}

TEST_F(ButtonTest, AHoldThatCancelsEndsTheStepWithoutARepeat) {
    button->cancel.onHold = true;
    button->repeat.repeatButton = true;
    button->repeat.firstRepeatButtonDelay = 0.5f;  // due in the same step as the hold
    button->Press();
    rec.Take();
    button->Step(0.5f);
    // The cancel comes before the hold callback, so a hold listener already finds the button up.
    // The missing "click" shows that the repeat due in this step was dropped.
    EXPECT_EQ(rec.Take(), "up state(cancel) hold");
    EXPECT_FALSE(button->Pressed());
    button->Release();
    EXPECT_EQ(rec.Take(), "");  // no click on lift
}

TEST_F(ButtonTest, AHoldWithoutCancelFiresOncePerPress) {
    button->Press();
    rec.Take();
    // One second in all, well past the hold time, so the later steps would reveal a second "hold".
    for (int i = 0; i < 10; ++i) button->Step(0.1f);
    EXPECT_EQ(rec.Take(), "hold");
    EXPECT_TRUE(button->hold.IsHeld());
}

}  // namespace
}  // namespace UniButton
