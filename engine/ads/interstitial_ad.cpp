/*
 * Drives one interstitial from load to show to destroy through a small state machine, sending its
 * requests to the network of the world that was current at construction. A load is accepted unless
 * the ad is showing or destroyed, and it drops an ad already loaded. Show needs the Loaded state,
 * which the load's answer sets. The network's callbacks hold weak pointers, so a queued answer
 * neither keeps the ad alive nor touches a freed one.
 */
#include "engine/ads/interstitial_ad.h"

#include "engine/ads/ad_fill_error.h"
#include "engine/ads/fake_ad_network.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

InterstitialAd::InterstitialAd(std::string unit)
    : world_(World::CurrentOrNull()), unit_(std::move(unit)) {}

void InterstitialAd::LoadAd(const AdRequest& request) {
    FakeAdNetwork* network = FakeAdNetwork::Of(world_);
    if (!network) {
        Log::Error("Ads are not installed; interstitial load ignored");
        return;
    }
    if (state_ == State::Showing || state_ == State::Destroyed) {
        network->Record("Load", AdKind::Interstitial, unit_, request);
        return;
    }
    state_ = State::Loading;
    // Of two loads made before an answer, the first carries 1 while generation_ is 2, so its
    // answer is dropped and handlers hear only the second.
    uint64_t generation = ++generation_;
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    network->RequestLoad(
        AdKind::Interstitial, unit_, request, [weak, generation](AdFill fill, const NativeAd*) {
            auto self = weak.lock();
            if (!self || self->generation_ != generation || self->state_ != State::Loading) return;
            if (fill == AdFill::Fill) {
                // Set before the event, so a handler can call Show at once.
                self->state_ = State::Loaded;
                self->OnAdLoaded.Raise();
            } else {
                self->state_ = State::Idle;
                self->OnAdFailedToLoad.Raise(FillError(fill));
            }
        });
}

void InterstitialAd::Show() {
    FakeAdNetwork* network = FakeAdNetwork::Of(world_);
    if (!network) return;
    network->Record("Show", AdKind::Interstitial, unit_);
    if (state_ != State::Loaded) return;
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    ShowResult result =
        network->BeginShow(AdKind::Interstitial, unit_, [weak](ShowEvent e, const Reward&) {
            auto self = weak.lock();
            if (!self || self->state_ == State::Destroyed) return;
            if (e == ShowEvent::Opened) self->OnAdOpening.Raise();
            if (e == ShowEvent::Closed) {
                self->state_ = State::Closed;
                self->OnAdClosed.Raise();
            }
        });
    // A refused show leaves the ad Loaded, and Show can be tried again later.
    if (result != ShowResult::Refused) state_ = State::Showing;
}

void InterstitialAd::Destroy() {
    FakeAdNetwork* network = FakeAdNetwork::Of(world_);
    if (network) {
        network->Record("Destroy", AdKind::Interstitial, unit_);
        if (state_ == State::Showing) network->AbandonShow(AdKind::Interstitial);
    }
    state_ = State::Destroyed;
}

}  // namespace engine
