/*
 * AdsCaller is the base a back end derives from: its availability queries answer true and its show
 * actions do nothing until overridden. AdsCallManager holds one caller by handle and reports
 * nothing available while that handle is empty. Selectors decide through ShouldSelect, and their
 * shared Start acts on the answer.
 */
#pragma once
// A switchboard that forwards banner, interstitial and rewarded requests to
// one selected ad back end (an AdsCaller), and the components that select
// a back end when a scene starts. The collection ships no back end.
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/platform/application.h"

namespace UniAds {

class AdsCaller : public engine::Component {
    PA_TYPE(AdsCaller, engine::Component)
  public:
    virtual bool BannerAvailable() const { return true; }
    virtual bool InterstitialAvailable() const { return true; }
    virtual bool RewardedAdAvailable() const { return true; }
    virtual void ShowInterstitial() {}
    virtual void ShowBanner(bool) {}
    virtual void DestroyBanner() {}
    virtual void ShowRewardedAd() {}
    // A back end calls this when its rewarded ad ends; until then the waiting callback does not
    // run.
    virtual void NotifyRewardAdEnd(bool success) {
        if (onRewardedAdEnd_) onRewardedAdEnd_(success);
    }
    virtual void Initialize() {}
    virtual void Terminate() {}
    // The callback is stored before the ad starts because a back end may report the end from
    // inside ShowRewardedAd(). A subclass that overrides the form without arguments hides this
    // overload, so call it through an AdsCaller pointer.
    void ShowRewardedAd(std::function<void(bool)> onEnd) {
        onRewardedAdEnd_ = std::move(onEnd);
        ShowRewardedAd();
    }

  private:
    std::function<void(bool)> onRewardedAdEnd_;
};

class AdsCallManager : public engine::Component {
    PA_TYPE(AdsCallManager, engine::Component)
  public:
    static AdsCallManager* Instance() { return instance_.Get(); }
    AdsCaller* Caller() const { return caller_.Get(); }
    // The handle is tested first, so without a caller the answer is false and nothing is
    // dereferenced.
    bool BannerAvailable() const { return caller_ && caller_->BannerAvailable(); }
    bool InterstitialAvailable() const { return caller_ && caller_->InterstitialAvailable(); }
    bool RewardedAdAvailable() const { return caller_ && caller_->RewardedAdAvailable(); }
    void Select(AdsCaller* caller);
    void ShowInterstitial();
    void ShowBanner(bool visible);
    void DestroyBanner();
    void ShowRewardedAd(std::function<void(bool)> onEnd);

    void Awake() override;
    void OnDestroy() override;

  private:
    static engine::Handle<AdsCallManager> instance_;
    engine::Handle<AdsCaller> caller_;
    std::function<void(bool)> onRewardAdEnd_;
};

class AdsCallerSelector : public engine::Component {
    PA_TYPE(AdsCallerSelector, engine::Component)
  public:
    // The base answers false, so a selector that does not override this selects nothing.
    virtual bool ShouldSelect() const { return false; }
    void Start() override;
};

class AdsCallerSelector_Always : public AdsCallerSelector {
    PA_TYPE(AdsCallerSelector_Always, AdsCallerSelector)
  public:
    bool ShouldSelect() const override { return true; }
};

class AdsCallerSelector_ByRuntimePlatform : public AdsCallerSelector {
    PA_TYPE(AdsCallerSelector_ByRuntimePlatform, AdsCallerSelector)
  public:
    // Turns the list from platforms to select on into platforms to leave out.
    bool invert = false;
    std::vector<engine::RuntimePlatform> runtimePlatforms;
    bool ShouldSelect() const override;
};

}  // namespace UniAds
