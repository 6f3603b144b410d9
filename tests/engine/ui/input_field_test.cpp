/*
 * Drives a text field with queued text events, key presses and taps, one frame at a time.
 * Callbacks collect each reported change and each end of an edit, and the label shows the text the
 * field holds.
 */
#include "engine/ui/input_field.h"

#include <gmock/gmock.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

using ::testing::ElementsAre;

class InputFieldTest : public UiFixture {
  protected:
    void Type(const std::string& text) {
        RawInputEvent e{RawInputEvent::Kind::Text};
        e.text = text;
        world().input().Queue(e);
        harness.Step();
    }
};

TEST_F(InputFieldTest, TypingEditsTheFocusedFieldAndReturnEndsTheEdit) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeElement("Name", canvas, {0, 0}, {300, 60});
    go->AddComponent<Image>();
    auto* field = go->AddComponent<InputField>();
    auto* label = MakeElement("Label", go, {0, 0}, {300, 60})->AddComponent<Text>();
    // The label covers the whole field. With this off, a tap lands on the field's own image.
    label->raycastTarget = false;
    field->textComponent = Handle<Text>(label);
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });

    Type("ignored");  // not focused yet
    Tap(Screen({0, 0}));
    ASSERT_TRUE(field->isFocused());
    Type("Zo\xC3\xA9");
    // The limit counts characters, not bytes: the text so far is three characters in four bytes,
    // so x still fits and y is dropped.
    Type("xy");  // over the limit of four characters
    harness.Key(KeyCode::Backspace);
    harness.Step();
    EXPECT_THAT(changes, ElementsAre("Zo\xC3\xA9", "Zo\xC3\xA9x", "Zo\xC3\xA9"));
    EXPECT_EQ(label->text(), "Zo\xC3\xA9");
    harness.Key(KeyCode::Return);
    harness.Step();
    EXPECT_THAT(ends, ElementsAre("Zo\xC3\xA9"));
    EXPECT_FALSE(field->isFocused());

    // Focus again, then a press elsewhere ends the edit.
    Tap(Screen({0, 0}));
    // 400 from the centre is well outside the 60 high field. The edit ends with its text unchanged
    // and is still reported.
    Tap(Screen({0, 400}));
    EXPECT_THAT(ends, ElementsAre("Zo\xC3\xA9", "Zo\xC3\xA9"));
}

}  // namespace
}  // namespace engine::uitest
