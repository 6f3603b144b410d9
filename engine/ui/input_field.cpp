/*
 * Keeps the text of an entry field and edits it from the characters typed in a frame. Lengths and
 * deletions work on whole UTF-8 characters, not bytes. The setters and ProcessInput go through
 * SetText, which applies the limit, refreshes the label and then notifies. The focus flag brackets
 * an edit: ActivateInputField sets it, ProcessInput works only while it is set, and
 * DeactivateInputField clears it and raises onEndEdit.
 */
#include "engine/ui/input_field.h"

#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace engine {

PA_DEFINE_TYPE(InputField, "InputField", "engine.InputField") { InputField::Describe(b); }

void InputField::Describe(TypeBuilder<InputField>& b) {
    b.Field("text", &InputField::text_);
    b.Field("textComponent", &InputField::textComponent);
    b.Field("placeholder", &InputField::placeholder);
    b.Field("characterLimit", &InputField::characterLimit);
    b.Field("onValueChanged", &InputField::onValueChanged);
    b.Field("onEndEdit", &InputField::onEndEdit);
    b.Method("text", &InputField::set_text);
}

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx: in C3 A9, A9 is a
// continuation and C3 is not.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

// The first `limit` characters, never cutting one in half.
std::string Truncated(const std::string& s, int limit) {
    if (limit <= 0) return s;
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            // Cuts where the first character over the limit begins. With limit 2, the bytes 61 C3
            // A9 62 are cut at index 3, keeping both bytes of the second character.
            if (count == static_cast<size_t>(limit)) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

// Removes trailing continuation bytes up to and including the lead byte; an empty string stays
// empty.
void PopCharacter(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if (!IsContinuation(c)) break;
    }
}

}  // namespace

void InputField::SetText(std::string value, bool notify) {
    value = Truncated(value, characterLimit);
    // Compared after truncation, so text added beyond the limit counts as no change and raises
    // nothing. It also ends the recursion when a handler sets the same text again.
    if (value == text_) return;
    text_ = std::move(value);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.Get()) t->set_text(text_);
    if (Graphic* p = placeholder.Get()) p->set_enabled(text_.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // The text can be set through its described field without SetText, so the label and
    // placeholder are brought in line here.
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActive() || !IsInteractable()) return;
    // Set before the event system is told, so a call back into this method during selection
    // returns at the guard.
    focused_ = true;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that deactivates the field again does not raise it
    // twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left && IsActive() && IsInteractable()) ActivateInputField();
}

void InputField::ProcessInput(const InputSystem& input) {
    if (!focused_) return;
    if (!IsActive() || !IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Edits gather in a copy, so several characters typed in one frame raise onValueChanged at
    // most once.
    std::string next = text_;
    bool end = input.GetKeyDown(KeyCode::Return);
    if (input.GetKeyDown(KeyCode::Backspace)) PopCharacter(next);
    bool dropping = false;  // the rest of a character that was not taken
    for (char ch : input.inputString()) {
        auto c = static_cast<unsigned char>(ch);
        // Continuation bytes share the fate of their lead byte; otherwise a character refused by
        // the limit would leave stray bytes behind.
        if (IsContinuation(c)) {
            if (!dropping) next.push_back(ch);
            continue;
        }
        dropping = true;
        if (c == '\b')
            PopCharacter(next);
        else if (c == '\n' || c == '\r')
            end = true;
        else if (c >= 0x20 && c != 0x7F &&
                 (characterLimit <= 0 ||
                  CharacterCount(next) < static_cast<size_t>(characterLimit))) {
            next.push_back(ch);
            dropping = false;
        }
    }
    // The text is stored before the edit ends, so onEndEdit carries what was typed in the same
    // frame as Return.
    SetText(next, true);
    if (end) DeactivateInputField();
}

}  // namespace engine
