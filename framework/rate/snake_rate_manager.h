#pragma once
// Asks the player to rate the application once per application version,
// after a number of rate opportunities (finished games) counted in the
// preferences. Every opportunity ends with afterRateOpportunity; when the
// player is asked, that end comes when the popup closes.
#include <string>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace UniRate {

class SnakeRateManager : public engine::Component {
    PA_TYPE(SnakeRateManager, engine::Component)
  public:
    static constexpr const char* kOpportunityCountKey = "RateManager_OpportunityCount2";
    static constexpr const char* kLastVersionKey = "RateManager_LastVersion2";
    static constexpr const char* kAlreadyAskedKey = "RateManager_AlreadyAsked2";
    static constexpr const char* kAlreadyRatedKey = "RateManager_AlreadyRated2";

    static engine::Event<> onAskToRate;
    static engine::Event<> afterRateOpportunity;
    int opportunityCountBeforeCanRate = 10;
    int goodPreRating = 4;
    bool debug_forceCanRate = false;
    // The store's address; the page path and query key are fixed.
    std::string storeHost = "https://store.pocket-arcade.invalid";

    static SnakeRateManager* Instance() { return instance_.Get(); }

    static int OpportunityCount();
    static std::string LastVersion();
    static bool AlreadyAsked();
    static bool AlreadyRated();

    void NotifyRateOpportunity();
    void AskToRate();
    void AfterRateOpportunity();
    void NotifyHandleAskRateEnd() { AfterRateOpportunity(); }
    void Rate();
    std::string StorePageUrl() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    static engine::Handle<SnakeRateManager> instance_;
};

// Offers an interstitial opportunity at the end of every rate opportunity.
class InterstitialPlacementAfterRateOpportunity : public engine::Component {
    PA_TYPE(InterstitialPlacementAfterRateOpportunity, engine::Component)
  public:
    void Awake() override;
    void OnDestroy() override;
    void OnAfterRateOpportunity();
};

}  // namespace UniRate
