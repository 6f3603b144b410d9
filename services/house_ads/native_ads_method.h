#pragma once
// A native-ad panel: a house-ad card at once, replaced by an SDK native ad
// when one arrives. Until then the panel waits off screen.
#include <memory>

#include "engine/ads/native_ad.h"
#include "engine/ads/native_ad_loader.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

namespace services {

class NativeAdsMethod : public engine::Component {
    PA_TYPE(NativeAdsMethod, engine::Component)
  public:
    static constexpr float kOffScreenX = -10000.0f;

    std::shared_ptr<engine::NativeAd> nativeAd;
    bool unifiedNativeAdLoaded = false;

    // The native view.
    engine::Handle<engine::RawImage> adChoiceTexture;
    engine::Handle<engine::RawImage> appIcon;
    engine::Handle<engine::Text> headlines;
    engine::Handle<engine::GameObject> starRating;
    engine::Handle<engine::Text> store;
    engine::Handle<engine::Text> bodyText;
    engine::Handle<engine::RawImage> bigImage;
    engine::Handle<engine::GameObject> callToAction;
    engine::Handle<engine::Text> buttonText;
    engine::Handle<engine::RectTransform> ownRectTransform;
    // The house fallback card.
    engine::Handle<engine::GameObject> _MyNativeAds;
    engine::Handle<engine::Image> _MyIconNativeAds;
    engine::Handle<engine::Text> _MyNameNativeAds;
    int _MyIndexAds = 0;

    // The child of starRating that shows rating r; -1 for none.
    static int StarChildFor(double rating);

    void ClickMyNativeAds();

    void OnEnable() override;
    void Update() override;

    void HandleNativeAdLoaded(const std::shared_ptr<engine::NativeAd>& ad);
    void HandleNativeAdFailedToLoad(const std::string& error);

  private:
    void ShowFallback();
    void FillFromAd();
    void MovePanelTo(float x);

    std::shared_ptr<engine::NativeAdLoader> loader_;
};

}  // namespace services
