/*
 * Runs the world's one rewarded video through repeated load and show cycles. A load's answer moves
 * it from Loading to Loaded or back to Idle, Show hands it to the network, and the closing event
 * makes it Idle for the next cycle. Load answers are matched to the newest load by generation,
 * while show events are passed on whatever the state, since a reward may arrive after the close.
 */
#include "engine/ads/rewarded_video_ad.h"

#include "engine/ads/ad_fill_error.h"
#include "engine/ads/fake_ad_network.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

RewardedVideoAd& RewardedVideoAd::Instance() {
    if (FakeAdNetwork* network = FakeAdNetwork::Current()) return network->rewardedVideo();
    // Without ads installed: an object whose loads never answer.
    static RewardedVideoAd none(nullptr);
    // This object has no world, so its loads log an error and its Show returns early; callers need
    // no null check.
    return none;
}

void RewardedVideoAd::LoadAd(const AdRequest& request, const std::string& unit) {
    FakeAdNetwork* network = FakeAdNetwork::Of(world_);
    if (!network) {
        Log::Error("Ads are not installed; rewarded video load ignored");
        return;
    }
    if (state_ == State::Showing) {
        network->Record("Load", AdKind::RewardedVideo, unit, request);
        Log::Warning("Ads: rewarded video load while it is on screen ignored");
        return;
    }
    state_ = State::Loading;
    unit_ = unit;
    // A newer load outdates the earlier one: after loads 1 and 2, answer 1 no longer equals
    // generation_ and is ignored.
    uint64_t generation = ++generation_;
    std::weak_ptr<RewardedVideoAd> weak = weak_from_this();
    network->RequestLoad(
        AdKind::RewardedVideo, unit, request, [weak, generation](AdFill fill, const NativeAd*) {
            auto self = weak.lock();
            if (!self || self->generation_ != generation || self->state_ != State::Loading) return;
            if (fill == AdFill::Fill) {
                self->state_ = State::Loaded;
                self->OnAdLoaded.Raise();
            } else {
                self->state_ = State::Idle;
                self->OnAdFailedToLoad.Raise(FillError(fill));
            }
        });
}

void RewardedVideoAd::Show() {
    FakeAdNetwork* network = FakeAdNetwork::Of(world_);
    if (!network) return;
    network->Record("Show", AdKind::RewardedVideo, unit_);
    if (state_ != State::Loaded) return;
    std::weak_ptr<RewardedVideoAd> weak = weak_from_this();
    // Show events are not tied to the load: a handler may load the next video
    // on Closed while the reward is still to come.
    ShowResult result =
        network->BeginShow(AdKind::RewardedVideo, unit_, [weak](ShowEvent e, const Reward& r) {
            auto self = weak.lock();
            if (!self) return;
            switch (e) {
                case ShowEvent::Opened:
                    self->OnAdOpening.Raise();
                    break;
                case ShowEvent::Started:
                    self->OnAdStarted.Raise();
                    break;
                case ShowEvent::Rewarded:
                    self->OnAdRewarded.Raise(r);
                    break;
                case ShowEvent::Closed:
                    // Idle must come before the event, or a LoadAd made by the handler would be
                    // ignored as still on screen. A Rewarded event that follows then finds the
                    // state Loading and is still raised.
                    if (self->state_ == State::Showing) self->state_ = State::Idle;
                    self->OnAdClosed.Raise();
                    break;
            }
        });
    if (result == ShowResult::Shown) state_ = State::Showing;
    // No Closed event will come to leave Showing, so the state returns to Idle here. A refused
    // show changes nothing and the video stays Loaded.
    if (result == ShowResult::Vanished) state_ = State::Idle;
}

}  // namespace engine
