/*
 * A banner that sends its loads to the fake network of its world and turns the answers into
 * events. The answer comes in a later platform step, sets the loaded flag and raises either the
 * loaded or the failed event. Show and Hide only record the call and flip a flag, so a banner
 * shown early appears once its load succeeds. Destroy is final, as nothing clears its flag.
 */
#include "engine/ads/banner_view.h"

#include "engine/ads/ad_fill_error.h"
#include "engine/ads/fake_ad_network.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

// The world is fixed here; later calls use it even if another world has become current.
BannerView::BannerView(std::string unit, AdSize size, AdPosition position)
    : world_(World::CurrentOrNull()), unit_(std::move(unit)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest& request) {
    FakeAdNetwork* network = FakeAdNetwork::Of(world_);
    if (!network) {
        Log::Error("Ads are not installed; banner load ignored");
        return;
    }
    // A load after Destroy is still recorded, but nothing is requested, so no event follows.
    if (destroyed_) {
        network->Record("Load", AdKind::Banner, unit_, request);
        return;
    }
    // Only the newest load may answer. With two loads in a row, the first carries 1 and finds 2
    // here, so its answer is dropped.
    uint64_t generation = ++generation_;
    // A weak pointer, so a waiting answer does not keep a released banner alive.
    std::weak_ptr<BannerView> weak = weak_from_this();
    network->RequestLoad(AdKind::Banner, unit_, request,
                         [weak, generation](AdFill fill, const NativeAd*) {
                             auto self = weak.lock();
                             if (!self || self->destroyed_ || self->generation_ != generation)
                                 return;
                             // A failed reload also clears the flag, so a banner that was visible
                             // disappears.
                             self->loaded_ = fill == AdFill::Fill;
                             if (self->loaded_)
                                 self->OnAdLoaded.Raise();
                             else
                                 self->OnAdFailedToLoad.Raise(FillError(fill));
                         });
}

void BannerView::Show() {
    if (FakeAdNetwork* network = FakeAdNetwork::Of(world_))
        network->Record("Show", AdKind::Banner, unit_);
    visible_ = true;
}

void BannerView::Hide() {
    if (FakeAdNetwork* network = FakeAdNetwork::Of(world_))
        network->Record("Hide", AdKind::Banner, unit_);
    visible_ = false;
}

void BannerView::Destroy() {
    if (FakeAdNetwork* network = FakeAdNetwork::Of(world_))
        network->Record("Destroy", AdKind::Banner, unit_);
    destroyed_ = true;
    loaded_ = false;
}

}  // namespace engine
