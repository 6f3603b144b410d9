#pragma once
// The scene's ad-placement layer: game code reports interstitial placement
// opportunities here; the manager paces them by count and wall-clock time
// and forwards those that pass to the collection's ad facade.
#include <cstdint>
#include <functional>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace UniAds {

class AdsManager : public engine::Component {
    PA_TYPE(AdsManager, engine::Component)
  public:
    // Where a forwarded interstitial goes; set by the program (the hub's
    // facade). Unset: a forward calls nothing.
    static inline std::function<void()> interstitialFacade;
    static constexpr const char* kFirstInterstitialKey = "AdsManager_FirstInterstitial";

    static engine::Event<bool> onRewardedAdEnd;
    static engine::Event<bool> onShowBanner;
    bool debug_testInterstitial = false;
    int interstitialFrequency = 1;
    float firstDelayBetweenInterstitial = 60;
    float delayBetweenInterstitial = 30;

    static AdsManager* Instance() { return instance_.Get(); }

    void NotifyInterstitialPlacementOpportunity();
    static bool FirstInterstitial();
    static void SetFirstInterstitial(bool value);
    float DelayBetweenInterstitial() const;
    float GetElapsedTimeSinceLastInterstitial() const;
    void SaveLastInterstitialTime();
    void ClearInterstitialCounter() { interstitialOpportunityCount_ = 0; }
    int InterstitialOpportunityCount() const { return interstitialOpportunityCount_; }

    // Banner and rewarded requests go to the ad back-end switchboard.
    bool ShowInterstitial();
    void ShowBanner(bool visible);
    void ShowRewardedAd(std::function<void(bool)> onEnd);
    bool RewardedAdAvailable() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnRewardedAdEndHandler(bool success);
    static engine::Handle<AdsManager> instance_;
    int interstitialOpportunityCount_ = 0;
    bool rewardedVideoInProgress_ = false;
    int64_t lastInterstitialTime_ = 0;  // wall clock, milliseconds
    std::function<void(bool)> _onRewardedAdEnd;
};

}  // namespace UniAds
