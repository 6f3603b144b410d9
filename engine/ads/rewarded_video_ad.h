#pragma once
// The rewarded video: one object per world. IsLoaded is true only from the
// Loaded callback until Show.
#include <memory>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/core/events.h"

namespace engine {

class World;

class RewardedVideoAd : public std::enable_shared_from_this<RewardedVideoAd> {
  public:
    // The current world's video.
    static RewardedVideoAd& Instance();

    explicit RewardedVideoAd(World* world) : world_(world) {}

    void LoadAd(const AdRequest& request, const std::string& unit);
    bool IsLoaded() const { return state_ == State::Loaded; }
    void Show();

    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdStarted;
    Event<const Reward&> OnAdRewarded;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;

  private:
    enum class State { Idle, Loading, Loaded, Showing };
    World* world_;
    State state_ = State::Idle;
    std::string unit_;
    uint64_t generation_ = 0;
};

}  // namespace engine
