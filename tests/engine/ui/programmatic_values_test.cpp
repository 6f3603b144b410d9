/*
 * Checks what listeners hear when code, not a pointer, changes a toggle, a slider or a toggle
 * group. Each test attaches a listener that appends to a local vector, calls setters, and compares
 * the whole vector, so a missing, repeated or misplaced notification fails. The toggle and slider
 * tests run without stepping a frame; the group test steps one, since the group picks its first
 * toggle at Start.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

using ::testing::ElementsAre;

class ProgrammaticValuesTest : public UiFixture {
  protected:
    // Can be built in a member initializer because the base constructor has already installed the
    // UI in the world.
    GameObject* canvas = MakeCanvas("Canvas");
};

TEST_F(ProgrammaticValuesTest, ToggleFromCodeFiresOnceAndOnlyOnChange) {
    auto* toggle = MakeElement("T", canvas, {0, 0}, {40, 40})->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    toggle->set_isOn(true);
    EXPECT_THAT(seen, ElementsAre(true));  // synchronously, before any frame
    toggle->set_isOn(true);
    // Turns the toggle off silently, so the set_isOn(false) that follows finds no change and the
    // log keeps its single entry.
    toggle->SetIsOnWithoutNotify(false);
    toggle->set_isOn(false);
    EXPECT_THAT(seen, ElementsAre(true));
    toggle->set_isOn(true);
    EXPECT_THAT(seen, ElementsAre(true, true));
}

TEST_F(ProgrammaticValuesTest, SliderFromCodeFiresClampedValueOnce) {
    auto* slider = MakeElement("S", canvas, {0, 0}, {200, 20})->AddComponent<Slider>();
    slider->set_minValue(0);
    slider->set_maxValue(10);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->set_value(4.5f);
    slider->set_value(4.5f);
    slider->set_value(25);             // clamped to the maximum
    slider->set_value(99);             // still the maximum: nothing
    slider->set_value(std::nanf(""));  // refused
    EXPECT_THAT(seen, ElementsAre(4.5f, 10.0f));
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);

    // The value is already the whole number 10, so this switch adds no entry; 3.4 is then reported
    // as 3.
    slider->set_wholeNumbers(true);
    slider->set_value(3.4f);
    EXPECT_THAT(seen, ElementsAre(4.5f, 10.0f, 3.0f));
    slider->set_maxValue(2);  // a narrower range moves the value and says so
    EXPECT_THAT(seen, ElementsAre(4.5f, 10.0f, 3.0f, 2.0f));
}

TEST_F(ProgrammaticValuesTest, ToggleGroupTurnsOthersOffAndKeepsOneOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    std::vector<Toggle*> toggles;
    for (const char* name : {"A", "B", "C"}) {
        auto* t = MakeElement(name, canvas, {0, 0}, {40, 40})->AddComponent<Toggle>();
        t->set_group(group);
        // name is copied because the loop variable ends with each pass, while log is shared by the
        // three listeners and outlives the loop.
        t->onValueChanged.AddListener(
            [&log, name](bool v) { log.push_back(std::string(name) + (v ? "+" : "-")); });
        toggles.push_back(t);
    }
    harness.Step();  // the group's Start turns the first on
    EXPECT_THAT(log, ElementsAre("A+"));
    toggles[2]->set_isOn(true);
    // Turning C on makes the group turn A off, and A's notice arrives before C's.
    EXPECT_THAT(log, ElementsAre("A+", "A-", "C+"));
    // The last one on cannot be switched off, and says nothing.
    toggles[2]->set_isOn(false);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_THAT(log, ElementsAre("A+", "A-", "C+"));
    group->allowSwitchOff = true;
    toggles[2]->set_isOn(false);
    EXPECT_THAT(log, ElementsAre("A+", "A-", "C+", "C-"));
}

}  // namespace
}  // namespace engine::uitest
