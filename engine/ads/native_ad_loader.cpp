/*
 * Turns each load into one network request and raises the loaded or the failed event from its
 * answer. No state or generation is kept, so overlapping loads each answer on their own.
 */
#include "engine/ads/native_ad_loader.h"

#include "engine/ads/ad_fill_error.h"
#include "engine/ads/fake_ad_network.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

NativeAdLoader::NativeAdLoader(std::string unit)
    : world_(World::CurrentOrNull()), unit_(std::move(unit)) {}

void NativeAdLoader::LoadAd(const AdRequest& request) {
    FakeAdNetwork* network = FakeAdNetwork::Of(world_);
    if (!network) {
        Log::Error("Ads are not installed; native ad load ignored");
        return;
    }
    std::weak_ptr<NativeAdLoader> weak = weak_from_this();
    network->RequestLoad(AdKind::Native, unit_, request, [weak](AdFill fill, const NativeAd* ad) {
        auto self = weak.lock();
        if (!self) return;
        // The pointer decides success: a Fill without an ad is reported as Error. Handlers get a
        // shared copy that they may keep after the callback.
        if (ad)
            self->OnNativeAdLoaded.Raise(std::make_shared<NativeAd>(*ad));
        else
            self->OnAdFailedToLoad.Raise(FillError(fill == AdFill::Fill ? AdFill::Error : fill));
    });
}

}  // namespace engine
