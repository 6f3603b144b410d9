/*
 * Counts rate opportunities and decides at each one whether to ask the player for a rating.
 * NotifyRateOpportunity either raises afterRateOpportunity at once or goes through AskToRate, in
 * which case the popup's side must call NotifyHandleAskRateEnd to finish the opportunity. Count,
 * version and flags live in the preferences, so they carry over between runs. The interstitial
 * component listens for the end of each opportunity and passes it on to the ads manager.
 */
#include "framework/rate/snake_rate_manager.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/prefs/prefs.h"
#include "framework/ads/ads_manager.h"

namespace UniRate {

engine::Handle<SnakeRateManager> SnakeRateManager::instance_;
engine::Event<> SnakeRateManager::onAskToRate;
engine::Event<> SnakeRateManager::afterRateOpportunity;

PA_DEFINE_TYPE(SnakeRateManager, "UniRate.SnakeRateManager", "UniRate.SnakeRateManager") {
    b.Field("opportunityCountBeforeCanRate", &SnakeRateManager::opportunityCountBeforeCanRate);
    b.Field("goodPreRating", &SnakeRateManager::goodPreRating);
    b.Field("debug_forceCanRate", &SnakeRateManager::debug_forceCanRate);
    b.Field("storeHost", &SnakeRateManager::storeHost);
    b.Method("NotifyRateOpportunity", &SnakeRateManager::NotifyRateOpportunity);
    b.Method("NotifyHandleAskRateEnd", &SnakeRateManager::NotifyHandleAskRateEnd);
    b.Method("Rate", &SnakeRateManager::Rate);
}
PA_DEFINE_TYPE(InterstitialPlacementAfterRateOpportunity, "UniRate.InterstitialPlacementAfterRateOpportunity",
               "UniRate.InterstitialPlacementAfterRateOpportunity") {}

void SnakeRateManager::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = engine::Handle<SnakeRateManager>(this);
}

void SnakeRateManager::OnDestroy() {
    // A duplicate removed by Awake must not clear the handle of the manager that stays.
    if (instance_.Get() == this) instance_ = nullptr;
}

int SnakeRateManager::OpportunityCount() { return engine::Prefs::GetInt(kOpportunityCountKey, 0); }
std::string SnakeRateManager::LastVersion() { return engine::Prefs::GetString(kLastVersionKey, ""); }
bool SnakeRateManager::AlreadyAsked() { return engine::Prefs::GetInt(kAlreadyAskedKey, 0) == 1; }
bool SnakeRateManager::AlreadyRated() { return engine::Prefs::GetInt(kAlreadyRatedKey, 0) == 1; }

void SnakeRateManager::NotifyRateOpportunity() {
    int count = OpportunityCount();
    bool asked = AlreadyAsked();
    bool rated = AlreadyRated();
    const std::string& version = engine::Application::Version();
    // A new version starts the count again and allows a new question, but leaves the rated flag,
    // so a player who has rated is not asked again. HasKey covers the first run when the version
    // is itself empty and so equals the missing value.
    if (version != LastVersion() || !engine::Prefs::HasKey(kLastVersionKey)) {
        engine::Prefs::SetString(kLastVersionKey, version);
        engine::Prefs::SetInt(kAlreadyAskedKey, 0);
        asked = false;
        count = 0;
    }
    // With the default threshold of 10, a stored 8 becomes 9 and the opportunity just ends; the
    // next one reaches 10 and asks, unless the player was asked or has rated.
    engine::Prefs::SetInt(kOpportunityCountKey, count + 1);
    int n = OpportunityCount();
    if (debug_forceCanRate) AskToRate();
    else if (rated || asked || n < opportunityCountBeforeCanRate) AfterRateOpportunity();
    else AskToRate();
}

void SnakeRateManager::AskToRate() {
    // Set before the event, so the question counts as asked for this version however the player
    // leaves the popup.
    engine::Prefs::SetInt(kAlreadyAskedKey, 1);
    onAskToRate.Raise();
}

void SnakeRateManager::AfterRateOpportunity() { afterRateOpportunity.Raise(); }

std::string SnakeRateManager::StorePageUrl() const {
    return storeHost + "/store/apps/details?id=" + engine::Application::EscapeUrl(engine::Application::Identifier());
}

void SnakeRateManager::Rate() {
    // Records the player's decision to open the store page; whether a rating follows is not known
    // here.
    engine::Prefs::SetInt(kAlreadyRatedKey, 1);
    engine::Application::OpenURL(StorePageUrl());
}

void InterstitialPlacementAfterRateOpportunity::Awake() {
    // The event is static and outlives this component, so OnDestroy must remove the same method.
    SnakeRateManager::afterRateOpportunity.Add(this, &InterstitialPlacementAfterRateOpportunity::OnAfterRateOpportunity);
}

void InterstitialPlacementAfterRateOpportunity::OnDestroy() {
    SnakeRateManager::afterRateOpportunity.Remove(this,
                                                  &InterstitialPlacementAfterRateOpportunity::OnAfterRateOpportunity);
}

void InterstitialPlacementAfterRateOpportunity::OnAfterRateOpportunity() {
    if (UniAds::AdsManager* ads = UniAds::AdsManager::Instance()) ads->NotifyInterstitialPlacementOpportunity();
}

}  // namespace UniRate
