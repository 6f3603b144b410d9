/*
 * Runs the logo scene: Start does the per-launch bookkeeping, Update fills the bar for six
 * seconds, and FinishLoading hands over to MainMenu. The first-launch flag is read in Start and
 * again in FinishLoading, and is cleared as the last step, so the policy popup and the
 * interstitial are decided on the same value.
 */
#include "services/logo/looogo.h"

#include <algorithm>
#include <limits>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/scrollbar.h"
#include "services/ads/ads_all.h"
#include "services/house_ads/my_ads.h"
#include "services/rate/my_rate.h"

namespace services {

PA_DEFINE_TYPE(Looogo, "Looogo", "services.Looogo") {
    b.Field("_currentLoading", &Looogo::_currentLoading);
    b.Field("_policy", &Looogo::_policy);
    b.Field("_scroll", &Looogo::_scroll);
}

int Looogo::CoutToPlayGame() { return engine::Prefs::GetInt(__COUT_TO_PLAY, 0); }

void Looogo::SetCoutToPlayGame(int value) { engine::Prefs::SetInt(__COUT_TO_PLAY, value); }

// Launch 3 matches and launch 4 does not; after 25 no launch matches.
bool Looogo::IsRateRearmLaunch(int launch) {
    constexpr int kLaunches[] = {3, 6, 9, 15, 18, 25};
    return std::find(std::begin(kLaunches), std::end(kLaunches), launch) != std::end(kLaunches);
}

void Looogo::Start() {
    if (MyAds* ads = MyAds::instance.Get()) ads->HideAll();
    if (engine::GameObject* policy = _policy.Get()) policy->SetActive(AdsAll::FirstimeToPlayGame());
    // A damaged count at the top of the range stays there rather than wrap.
    const int launches = CoutToPlayGame();
    SetCoutToPlayGame(launches < std::numeric_limits<int>::max() ? launches + 1 : launches);
}

void Looogo::Update() {
    _currentLoading += engine::World::Current().time().deltaTime;
    // The cap matters on the last frame, which may end past the limit, say at 6.1 seconds.
    if (engine::Scrollbar* bar = _scroll.Get())
        bar->set_size(std::min(1.0f, _currentLoading / _maxTimeLoading));
    if (_currentLoading < _maxTimeLoading) return;
    FinishLoading();
}

void Looogo::FinishLoading() {
    MyAds* houseAds = MyAds::instance.Get();
    AdsAll* ads = AdsAll::Instance.Get();
    if (houseAds) houseAds->ShowFirstAdsAfterCheckAppIsInstallAtFirstFInishLoaddAllAds();
    // No interstitial greets the very first launch.
    if (ads && !AdsAll::FirstimeToPlayGame()) ads->ShowInterstitialNOWXXXXXXXXXXXXXXXXXXXXXXXXXX();
    // Start has already counted this launch. Clearing the flag lets MyRate::Show open the popup
    // again; on other launches it stays as stored.
    if (IsRateRearmLaunch(CoutToPlayGame()))
        if (MyRate* rate = MyRate::instance.Get()) rate->Set_isRate(0);
    // Should Update run again before the scene is gone, it starts from zero instead of finishing
    // twice.
    _currentLoading = 0;
    engine::World::Current().LoadScene("MainMenu");
    if (ads) ads->RequestVideo();
    // The delayed placement runs on the house-ad component, not on this one, which belongs to the
    // scene being left.
    if (houseAds) engine::StartTask(houseAds, houseAds->ShowDelayIE(MyAds::_SHOW_MIDLE_MAIN));
    AdsAll::SetFirstimeToPlayGame(false);
}

}  // namespace services
