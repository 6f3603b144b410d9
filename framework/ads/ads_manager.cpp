/*
 * Paces interstitials and tracks a rewarded ad until its result arrives. An opportunity has to
 * pass a count and a time limit before it reaches interstitialFacade, while direct interstitial,
 * banner and rewarded calls go to AdsCallManager when one exists. A forwarded interstitial and a
 * finished rewarded ad both set the opportunity counter back to zero.
 */
#include "framework/ads/ads_manager.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/platform/clock.h"
#include "engine/prefs/prefs.h"
#include "framework/ads/ads_call_manager.h"
#include "framework/button/touch_scheduling.h"

namespace UniAds {

engine::Handle<AdsManager> AdsManager::instance_;
engine::Event<bool> AdsManager::onRewardedAdEnd;
engine::Event<bool> AdsManager::onShowBanner;

PA_DEFINE_TYPE(AdsManager, "UniAds.AdsManager", "UniAds.AdsManager") {
    b.Field("debug_testInterstitial", &AdsManager::debug_testInterstitial);
    b.Field("interstitialFrequency", &AdsManager::interstitialFrequency);
    b.Field("firstDelayBetweenInterstitial", &AdsManager::firstDelayBetweenInterstitial);
    b.Field("delayBetweenInterstitial", &AdsManager::delayBetweenInterstitial);
    b.Method("NotifyInterstitialPlacementOpportunity", &AdsManager::NotifyInterstitialPlacementOpportunity);
}

void AdsManager::Awake() {
    if (!UniButton::PublishSingleton(instance_, this)) return;
    // Starts the clock now, so the first delay counts from Awake instead of having long passed
    // since time zero.
    SaveLastInterstitialTime();
}

void AdsManager::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

// A missing key reads as 1, so the first delay applies until one interstitial has been forwarded,
// and the stored flag then ends it.
bool AdsManager::FirstInterstitial() { return engine::Prefs::GetInt(kFirstInterstitialKey, 1) == 1; }
void AdsManager::SetFirstInterstitial(bool value) { engine::Prefs::SetInt(kFirstInterstitialKey, value ? 1 : 0); }

float AdsManager::DelayBetweenInterstitial() const {
    return FirstInterstitial() ? firstDelayBetweenInterstitial : delayBetweenInterstitial;
}

float AdsManager::GetElapsedTimeSinceLastInterstitial() const {
    // The subtraction is done in 64-bit integers first: a present-day Unix time in milliseconds
    // held as a float moves in steps of about 131 seconds. A gap of 45500 ms gives 45.5.
    return static_cast<float>(engine::Clock::UtcUnixMilliseconds() - lastInterstitialTime_) / 1000.0f;
}

void AdsManager::SaveLastInterstitialTime() { lastInterstitialTime_ = engine::Clock::UtcUnixMilliseconds(); }

void AdsManager::NotifyInterstitialPlacementOpportunity() {
    ++interstitialOpportunityCount_;
    float elapsed = GetElapsedTimeSinceLastInterstitial();
    // With interstitialFrequency 3 the third opportunity is the first that can pass, and one that
    // comes too early in time still counts. The debug flag skips both tests.
    if (!debug_testInterstitial &&
        (elapsed < DelayBetweenInterstitial() || interstitialOpportunityCount_ < interstitialFrequency))
        return;
    SetFirstInterstitial(false);
    SaveLastInterstitialTime();
    if (interstitialFacade) interstitialFacade();
    // Cleared after the facade returns, so opportunities reported during that call do not count
    // towards the next interstitial.
    interstitialOpportunityCount_ = 0;
}

bool AdsManager::ShowInterstitial() {
    engine::Log::Info("AdsManager : ShowInterstitial");
    if (AdsCallManager* m = AdsCallManager::Instance()) m->ShowInterstitial();
    return true;
}

void AdsManager::ShowBanner(bool visible) {
    onShowBanner.Raise(visible);
    if (AdsCallManager* m = AdsCallManager::Instance()) m->ShowBanner(visible);
}

bool AdsManager::RewardedAdAvailable() const {
    AdsCallManager* m = AdsCallManager::Instance();
    return m && m->RewardedAdAvailable();
}

void AdsManager::ShowRewardedAd(std::function<void(bool)> onEnd) {
    _onRewardedAdEnd = std::move(onEnd);
    // Set before forwarding, since the end can be reported during the call, as it is when no
    // caller is selected; the handler ignores results while this is false.
    rewardedVideoInProgress_ = true;
    engine::Handle<AdsManager> self(this);
    if (AdsCallManager* m = AdsCallManager::Instance())
        m->ShowRewardedAd([self](bool success) {
            if (AdsManager* s = self.Get()) s->OnRewardedAdEndHandler(success);
        });
    else
        OnRewardedAdEndHandler(false);  // nothing can show it: it ends unwatched
}

void AdsManager::OnRewardedAdEndHandler(bool success) {
    // Lets one result through per request, so a repeated report raises no second event.
    if (!rewardedVideoInProgress_) return;
    engine::Log::Info(std::string("AdsManager : OnRewardedAdEnd : ") + (success ? "True" : "False"));
    rewardedVideoInProgress_ = false;
    interstitialOpportunityCount_ = 0;
    onRewardedAdEnd.Raise(success);
    if (_onRewardedAdEnd) _onRewardedAdEnd(success);
}

}  // namespace UniAds
