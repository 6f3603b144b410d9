/*
 * Counts frame time in a waiting scene and lets the player leave for MainMenu after three seconds.
 * Update moves the bar and then swaps it for the touch prompt, while Close, exposed by name, tests
 * the same counter, so an early touch does nothing.
 */
#include "services/logo/loading_back_mm.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "services/ads/ads_all.h"
#include "services/house_ads/my_ads.h"
#include "services/settings/data_game.h"

namespace services {

PA_DEFINE_TYPE(LoadingBackMM, "LoadingBackMM", "services.LoadingBackMM") {
    b.Field("_currentTime", &LoadingBackMM::_currentTime);
    b.Field("_isOK", &LoadingBackMM::_isOK);
    b.Field("_slide", &LoadingBackMM::_slide);
    b.Field("_loading", &LoadingBackMM::_loading);
    b.Method("Close", &LoadingBackMM::Close);
    b.Method("Rate", &LoadingBackMM::Rate);
}

void LoadingBackMM::Start() {
    _isOK = false;
    _currentTime = 0;
    if (engine::Text* text = _loading.Get()) text->set_text("LOADING...");
}

void LoadingBackMM::Update() {
    if (_currentTime < kCountUntil) {
        _currentTime += engine::World::Current().time().deltaTime;
        // At 1.5 seconds the bar is set to 0.5; the value passes 1 after three seconds.
        if (engine::Slider* slider = _slide.Get())
            slider->set_value(_currentTime / _MAXTIME_LOADING);
    }
    // _isOK makes the swap happen once, although the condition on time stays true afterwards.
    if (!_isOK && _currentTime > _MAXTIME_LOADING) {
        if (engine::Text* text = _loading.Get()) text->set_text("TOUCH TO CONTINUE!");
        if (engine::Slider* slider = _slide.Get()) slider->gameObject()->SetActive(false);
        _isOK = true;
    }
}

void LoadingBackMM::Close() {
    if (_currentTime < _MAXTIME_LOADING) return;
    engine::World::Current().LoadScene("MainMenu");
    // Either ad object may be absent; the return to the hub has already been requested by then.
    if (MyAds* ads = MyAds::instance.Get()) ads->Show(MyAds::_SHOW_MIDLE_MAIN);
    if (AdsAll* ads = AdsAll::Instance.Get()) ads->ShowInterstitial();
}

void LoadingBackMM::Rate() { engine::Application::OpenURL(DataGame::StorePage()); }

}  // namespace services
