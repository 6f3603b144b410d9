/*
 * Fills one reusable alert from a localization record and the caller's actions, then shows it. The
 * shorter Open overloads pad the missing buttons with empty ones and end in the three-button
 * overload, which builds the texts in shown_, writes them to the widgets, rebinds the clicks and
 * activates the object last. Widgets are checked for null, so a layout that lacks some of them
 * still opens.
 */
#include "games/blocklight/ui_generic_alert.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace blocklight {

PA_DEFINE_TYPE(UI_GenericAlert, "UI_GenericAlert", "blocklight.UI_GenericAlert") {
    b.Field("title", &UI_GenericAlert::title);
    b.Field("body", &UI_GenericAlert::body);
    b.Field("btn1", &UI_GenericAlert::btn1);
    b.Field("btn2", &UI_GenericAlert::btn2);
    b.Field("btn3", &UI_GenericAlert::btn3);
    b.Field("closeBtn", &UI_GenericAlert::closeBtn);
    b.Field("fadeBtn", &UI_GenericAlert::fadeBtn);
    b.Field("btn1Text", &UI_GenericAlert::btn1Text);
    b.Field("btn2Text", &UI_GenericAlert::btn2Text);
    b.Field("btn3Text", &UI_GenericAlert::btn3Text);
    b.Method("CloseAlert", &UI_GenericAlert::CloseAlert);
}

void UI_GenericAlert::Open(AlertTypes type, AlertButton b1, std::function<void()> cancel, bool cancelAutoClose,
                           std::vector<std::string> titleParams, std::vector<std::string> bodyParams) {
    Open(type, std::move(b1), AlertButton{}, AlertButton{}, std::move(cancel), cancelAutoClose, std::move(titleParams),
         std::move(bodyParams));
}

void UI_GenericAlert::Open(AlertTypes type, AlertButton b1, AlertButton b2, std::function<void()> cancel,
                           bool cancelAutoClose, std::vector<std::string> titleParams,
                           std::vector<std::string> bodyParams) {
    Open(type, std::move(b1), std::move(b2), AlertButton{}, std::move(cancel), cancelAutoClose, std::move(titleParams),
         std::move(bodyParams));
}

void UI_GenericAlert::Bind(engine::Button* button, std::function<void()> action, bool autoClose) {
    if (!button) return;
    // The alert is reused, so the previous opening's listener has to go, or one tap would run the
    // old action as well.
    button->onClick.Reset();
    engine::Handle<UI_GenericAlert> self(this);
    button->onClick.AddListener([self, action, autoClose] {
        // The closing slide starts first and the action runs within the same click, not after the
        // slide ends. The handle is tested because the listener may outlive the alert.
        if (autoClose && self) self->CloseAlert();
        if (action) action();
    });
}

void UI_GenericAlert::Open(AlertTypes type, AlertButton b1, AlertButton b2, AlertButton b3, std::function<void()> cancel,
                           bool cancelAutoClose, std::vector<std::string> titleParams,
                           std::vector<std::string> bodyParams) {
    shown_ = AlertData{};
    const LocalizedAlert* record = Localization::Instance().GetAlert(type);
    LocalizedAlert empty;
    // A type with no record falls back to blank texts, which also hides the second and third
    // buttons. The fallback is a local of this function because the reference must stay valid to
    // its end.
    const LocalizedAlert& a = record ? *record : empty;
    shown_.title = titleParams.empty() ? a.header : FormatText(a.header, titleParams);
    shown_.body = bodyParams.empty() ? a.body : FormatText(a.body, bodyParams);
    auto caption = [&](size_t i, const AlertButton& b) {
        // A record with fewer captions than buttons yields an empty string, which hides the button
        // below: two captions leave btn3 off.
        if (i >= a.buttons.size()) return std::string();
        return b.params.empty() ? a.buttons[i] : FormatText(a.buttons[i], b.params);
    };
    if (!a.buttons.empty()) {
        shown_.btn1 = caption(0, b1);
        shown_.btn2 = caption(1, b2);
        shown_.btn3 = caption(2, b3);
    }
    if (title) title->set_text(shown_.title);
    if (body) body->set_text(shown_.body);
    if (btn1Text) btn1Text->set_text(shown_.btn1);
    if (btn2Text) btn2Text->set_text(shown_.btn2);
    if (btn3Text) btn3Text->set_text(shown_.btn3);
    bool show2 = !shown_.btn2.empty(), show3 = !shown_.btn3.empty();
    if (btn2) btn2->gameObject()->SetActive(show2);
    if (btn3) btn3->gameObject()->SetActive(show3);
    if (closeBtn) closeBtn->gameObject()->SetActive(static_cast<bool>(cancel));
    // Visibility follows the captions, not the actions. A record with two captions opened with a
    // single AlertButton shows btn2 with no action; this is logged, and a tap on it just closes
    // the alert.
    if ((show2 && !b2.action) || (show3 && !b3.action)) engine::Log::Error("action count does not match btn text count??");
    Bind(btn1.Get(), b1.action, b1.autoClose);
    Bind(btn2.Get(), b2.action, b2.autoClose);
    Bind(btn3.Get(), b3.action, b3.autoClose);
    Bind(closeBtn.Get(), cancel, cancelAutoClose);
    // The background is bound even without a cancel action, when closeBtn is hidden. With
    // cancelAutoClose true, a tap on it then simply closes the alert.
    Bind(fadeBtn.Get(), cancel, cancelAutoClose);
    gameObject()->SetActive(true);
}

}  // namespace blocklight
