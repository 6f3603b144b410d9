/*
 * Shows short messages through one registered toast component. The static ShowTips finds the
 * instance that Awake stored, activates it, sets the label and starts a task on it that hides it
 * again. A request made without a toast is logged and left out of the shown texts.
 */
#include "services/toast/my_tip_view.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"

namespace services {
namespace {

// A function-local static is built on first use, so it does not depend on initialization order
// between source files.
engine::Handle<MyTipView>& Instance() {
    static engine::Handle<MyTipView> instance;
    return instance;
}

std::vector<std::string>& Shown() {
    static std::vector<std::string> shown;
    return shown;
}

}  // namespace

PA_DEFINE_TYPE(MyTipView, "MyTipView", "services.MyTipView") {
    b.Field("lblText", &MyTipView::lblText);
}

void MyTipView::Awake() { Instance() = engine::Handle<MyTipView>(this); }

void MyTipView::Start() { gameObject()->SetActive(false); }

void MyTipView::OnDestroy() {
    if (Instance().Get() == this) Instance() = nullptr;
}

void MyTipView::ShowTips(const std::string& text, float seconds) {
    MyTipView* toast = Instance().Get();
    if (!toast) {
        engine::Log::Warning(engine::Concat("No toast to show \"", text, "\""));
        return;
    }
    engine::GameObject* object = toast->gameObject();
    object->SetActive(true);
    // In front of the other overlays of the service object.
    object->transform()->SetAsLastSibling();
    // If lblText is empty or not a Text, the label is left alone but the toast still appears and
    // the text is recorded.
    if (auto* label = dynamic_cast<engine::Text*>(toast->lblText.Get())) label->set_text(text);
    Shown().push_back(text);
    // Earlier hiding tasks keep running: the first to end hides whatever
    // toast is showing then.
    engine::StartTask(toast, toast->HideAfter(seconds));
}

const std::vector<std::string>& MyTipView::ShownTexts() { return Shown(); }

void MyTipView::ClearShownTexts() { Shown().clear(); }

// With a one-second toast at 0 and a three-second one at 0.5, the second disappears at 1.
engine::Task MyTipView::HideAfter(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    gameObject()->SetActive(false);
}

}  // namespace services
