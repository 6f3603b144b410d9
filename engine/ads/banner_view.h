#pragma once
// A banner at the top or bottom of the screen.
#include <memory>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/core/events.h"

namespace engine {

class World;

class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    // Make with std::make_shared; the object belongs to the current world.
    BannerView(std::string unit, AdSize size, AdPosition position);

    const std::string& unit() const { return unit_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool isLoaded() const { return loaded_; }
    bool isVisible() const { return visible_ && loaded_ && !destroyed_; }

    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;

  private:
    World* world_;
    std::string unit_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool visible_ = true;
    bool destroyed_ = false;
    uint64_t generation_ = 0;
};
using BannerViewPtr = std::shared_ptr<BannerView>;

}  // namespace engine
