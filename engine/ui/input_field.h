#pragma once
// A one-line text entry. A click focuses it; while focused it takes the
// frame's typed text (Backspace deletes, Return ends the edit); pressing
// elsewhere ends the edit too. onValueChanged follows every change of the
// text (from code too); onEndEdit comes when an edit ends.
#include <string>

#include "engine/core/events.h"
#include "engine/ui/selectable.h"

namespace engine {

class InputSystem;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
    PA_TYPE(InputField, Selectable)
  public:
    static void Describe(TypeBuilder<InputField>& b);

    Handle<Text> textComponent;
    Handle<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;       // 0: none; counts characters, not bytes
    SerialEvent<std::string> onValueChanged;
    SerialEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void set_text(std::string value) { SetText(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { SetText(std::move(value), false); }
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // The frame's typed text and editing keys, while focused.
    void ProcessInput(const InputSystem& input);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetText(std::string value, bool notify);
    void UpdateLabel();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
