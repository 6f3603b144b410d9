#pragma once
// A full-screen ad, one object per request: load it, show it once, destroy it.
#include <memory>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/core/events.h"

namespace engine {

class World;

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
  public:
    // Make with std::make_shared; the object belongs to the current world.
    explicit InterstitialAd(std::string unit);

    const std::string& unit() const { return unit_; }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state_ == State::Loaded; }
    void Show();
    // No callback reaches it afterwards.
    void Destroy();

    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;

  private:
    enum class State { Idle, Loading, Loaded, Showing, Closed, Destroyed };
    World* world_;
    std::string unit_;
    State state_ = State::Idle;
    uint64_t generation_ = 0;
};
using InterstitialAdPtr = std::shared_ptr<InterstitialAd>;

}  // namespace engine
