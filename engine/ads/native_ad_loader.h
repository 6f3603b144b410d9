#pragma once
// Loads native ads for a unit; each load answers with an ad or a failure.
#include <memory>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/ads/native_ad.h"
#include "engine/core/events.h"

namespace engine {

class World;

class NativeAdLoader : public std::enable_shared_from_this<NativeAdLoader> {
  public:
    // Make with std::make_shared; the object belongs to the current world.
    explicit NativeAdLoader(std::string unit);
    void LoadAd(const AdRequest& request);

    Event<const std::shared_ptr<NativeAd>&> OnNativeAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;

  private:
    World* world_;
    std::string unit_;
};

}  // namespace engine
