#pragma once
// The canvas's generic alert: a title, a body and up to three buttons whose
// captions come from the alert table of Localization; a close button when
// there is a cancel action, and the dimmed background that cancels too. It
// slides like a popup and raises the same animation count.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "games/blocklight/localization.h"
#include "games/blocklight/ui_popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace blocklight {

struct AlertButton {
    std::function<void()> action;
    bool autoClose = true;
    std::vector<std::string> params;  // for the caption's placeholders
};

class UI_GenericAlert : public UI_Popup {
    PA_TYPE(UI_GenericAlert, UI_Popup)
public:
    engine::Handle<engine::Text> title, body;
    engine::Handle<engine::Button> btn1, btn2, btn3, closeBtn, fadeBtn;
    engine::Handle<engine::Text> btn1Text, btn2Text, btn3Text;

    struct AlertData {
        std::string title, body, btn1, btn2, btn3;
    };

    void Open(AlertTypes type, AlertButton b1, std::function<void()> cancel = {}, bool cancelAutoClose = true,
              std::vector<std::string> titleParams = {}, std::vector<std::string> bodyParams = {});
    void Open(AlertTypes type, AlertButton b1, AlertButton b2, std::function<void()> cancel = {},
              bool cancelAutoClose = true, std::vector<std::string> titleParams = {},
              std::vector<std::string> bodyParams = {});
    void Open(AlertTypes type, AlertButton b1, AlertButton b2, AlertButton b3, std::function<void()> cancel = {},
              bool cancelAutoClose = true, std::vector<std::string> titleParams = {},
              std::vector<std::string> bodyParams = {});
    void CloseAlert() { ClosePopup(); }

    // What the last Open showed, for its callers and tests.
    const AlertData& Shown() const { return shown_; }

protected:
    bool HidesAllPopupsOnClose() const override { return false; }

private:
    void Bind(engine::Button* button, std::function<void()> action, bool autoClose);
    AlertData shown_;
};

}  // namespace blocklight
