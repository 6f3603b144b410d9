#pragma once
// The only caller of the advertising SDK: the bottom banner, the
// interstitials and the rewarded video. It does what the facade (AdsAll)
// tells it and hands the video's outcome back to the facade.
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_video_ad.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace services {

class AdsAdmob : public engine::Component {
    PA_TYPE(AdsAdmob, engine::Component)
  public:
    static engine::Handle<AdsAdmob> Instance;

    engine::BannerViewPtr bannerView;
    engine::InterstitialAdPtr interstitial;
    engine::RewardedVideoAd* rewardBasedVideo = nullptr;
    bool rewardBasedEventHandlersSet = false;
    bool _isReceiveReward = false;
    // Every request uses the SDK's test unit of its kind; also on when the
    // deployment settings ask for test mode.
    bool _isTestAds = false;

    void RequestInterstitialLogo();
    void RequestInterstitial();
    void RequestInterstitialSPlat();
    void RequestInterstitialSPlatMAXECPM();
    bool CheckInsterstitialAvailable() const;
    void ShowInterstitial();
    void DestroyInterstitial();

    void RequestVideo();
    bool CheckVideoAvailable() const;
    void ShowVideo();

    void RequestBanner();
    void ShowBaner();
    void HideBaner();
    void DestroyBanner();

    // The targeted request of interstitials, from the deployment settings.
    static engine::AdRequest TargetedRequest();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // SDK callbacks.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& error);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& error);
    void HandleRewardBasedVideoRewarded(const engine::Reward& reward);
    void HandleRewardBasedVideoClosed();

  private:
    std::string Unit(engine::AdKind kind, const std::string& configured) const;
    void RequestInterstitialFor(const std::string& unit);
    engine::Task ShowBannerAtEndOfFrame();
    engine::Task DestroyInterstitialAgain();
};

}  // namespace services
