/*
 * Shows the rating popup and opens the store page for this application. ShowWin in the play
 * controller raises it through the shared instance after certain arcade levels.
 */
#include "games/solitaire/pop_up_rate_controller.h"

#include "engine/core/type_builder.h"
#include "engine/platform/application.h"
#include "games/solitaire/audio_controller.h"
#include "games/solitaire/screen_group.h"
#include "games/solitaire/solute_scene_manager.h"

namespace solitaire {

PA_DEFINE_TYPE(PopUpRateController, "solitaire.PopUpRateController", "solitaire.PopUpRateController") {
    b.Field("Alpha", &PopUpRateController::Alpha);
    b.Field("RateURL", &PopUpRateController::RateURL);
    b.Method("OnButtonNotNowClick", &PopUpRateController::OnButtonNotNowClick);
    b.Method("OnButtonRateClick", &PopUpRateController::OnButtonRateClick);
}

void PopUpRateController::Awake() { instance = engine::Handle<PopUpRateController>(this); }

// The manager's address replaces the one set on this component, even when the manager's is empty.
void PopUpRateController::Start() {
    if (auto* m = SoluteSceneManager::Instance()) RateURL = m->RateURL;
}

void PopUpRateController::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void PopUpRateController::ShowPopUpRate() { ShowScreen(Alpha.Get(), {0, 150}); }
void PopUpRateController::HidePopUpRate() { HideScreen(Alpha.Get()); }
// The qualifier is needed because this member hides the free function of the same name.
bool PopUpRateController::IsShown() const { return solitaire::IsShown(Alpha.Get()); }

void PopUpRateController::OnButtonNotNowClick() {
    PlayButtonSound();
    HidePopUpRate();
}

void PopUpRateController::OnButtonRateClick() {
    PlayButtonSound();
    // The escaped application identifier is appended to either base, so a configured RateURL has
    // to end exactly where the identifier belongs.
    const std::string base = RateURL.empty() ? "market://details?id=" : RateURL;
    engine::Application::OpenURL(base + engine::Application::EscapeUrl(engine::Application::Identifier()));
}

}  // namespace solitaire
