/*
 * Shows the loading screen and runs a tween from 0 to 1 over Duration that fills the bar, then
 * hides the screen and opens the home screen when the tween completes.
 */
#include "games/solitaire/loading_controller.h"

#include <memory>

#include "engine/core/type_builder.h"
#include "engine/tween/tweens.h"
#include "games/solitaire/screen_group.h"
#include "games/solitaire/solute_home_controller.h"

namespace solitaire {

PA_DEFINE_TYPE(LoadingController, "solitaire.LoadingController", "solitaire.LoadingController") {
    b.Field("Loading", &LoadingController::Loading);
    b.Field("LoadingBar", &LoadingController::LoadingBar);
    b.Field("Duration", &LoadingController::Duration);
    b.Method("HideLoading", &LoadingController::HideLoading);
}

void LoadingController::ShowLoading() {
    ShowScreen(Loading.Get());
    // The getter and setter share this value on the heap because they go on running after
    // ShowLoading has returned.
    auto value = std::make_shared<float>(0.0f);
    // The callbacks test this handle, so one that fires after the component is gone does nothing.
    engine::Handle<LoadingController> self(this);
    engine::Tweens::To([value] { return *value; },
                       [value, self](float v) {
                           *value = v;
                           if (self) self->UpdateLoading(v);
                       },
                       1.0f, Duration)
        ->SetTarget(this)
        ->OnComplete([self] {
            if (self) self->HideLoading();
        });
}

void LoadingController::UpdateLoading(float value) {
    if (auto* bar = LoadingBar.Get()) bar->set_fillAmount(value);
}

void LoadingController::HideLoading() {
    HideScreen(Loading.Get());
    if (auto* home = SoluteHomeController::Instance()) home->ShowHome(false);
}

}  // namespace solitaire
