// The rate manager's and the ad-placement layer's counters in the
// preferences and on the wall clock.
#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "framework/ads/ads_call_manager.h"
#include "framework/ads/ads_manager.h"
#include "framework/install.h"
#include "framework/rate/snake_rate_manager.h"
#include "framework/utility/multi_value_dictionary.h"

namespace UniRate {
namespace {

// Both fixtures drive a manager by announcing opportunities and count what comes out. The rate
// tests listen to static events and read the preferences; the ad tests run on a manual clock and
// put a counting function in place of the interstitial facade. These hooks capture the fixture and
// are static, so each destructor takes them off again. A short test of the multi-value dictionary
// closes the file.
class RateTest : public ::testing::Test {
  protected:
    RateTest() {
        UniFramework::Install();
        // The opportunity count belongs to a version, so it is fixed before the manager exists.
        engine::Application::SetVersion("1.0");
        rate = h.world().CreateObject("Rate")->AddComponent<SnakeRateManager>();
        ask = SnakeRateManager::onAskToRate.Add([this] { ++asked; });
        after = SnakeRateManager::afterRateOpportunity.Add([this] { ++ended; });
    }
    ~RateTest() override {
        SnakeRateManager::onAskToRate.Remove(ask);
        SnakeRateManager::afterRateOpportunity.Remove(after);
    }
    engine::testing::Harness h;
    SnakeRateManager* rate;
    int asked = 0, ended = 0, ask, after;
};

TEST_F(RateTest, AsksAtTheTenthOpportunityOncePerVersion) {
    for (int i = 1; i <= 9; ++i) rate->NotifyRateOpportunity();
    EXPECT_EQ(asked, 0);
    // The closing event fires on each of the nine opportunities that led to no request.
    EXPECT_EQ(ended, 9);
    rate->NotifyRateOpportunity();
    EXPECT_EQ(asked, 1);
    rate->NotifyRateOpportunity();
    EXPECT_EQ(asked, 1);
    // The eleventh opportunity is still counted although it asks nothing.
    EXPECT_EQ(engine::Prefs::GetInt(SnakeRateManager::kOpportunityCountKey), 11);
    engine::Application::SetVersion("1.1");
    rate->NotifyRateOpportunity();
    // A new version restarts the count, so this opportunity is number 1 and not 12. The mark that
    // the player was asked is cleared with it.
    EXPECT_EQ(engine::Prefs::GetInt(SnakeRateManager::kOpportunityCountKey), 1);
    EXPECT_FALSE(SnakeRateManager::AlreadyAsked());
}

TEST_F(RateTest, ARatingStopsEveryLaterRequestUnlessForced) {
    rate->Rate();
    EXPECT_NE(engine::Application::OpenedUrls().back().find("/store/apps/details?id="), std::string::npos);
    // Twelve opportunities go past the tenth, where a request would normally come, so the zero is
    // due to the rating.
    for (int i = 0; i < 12; ++i) rate->NotifyRateOpportunity();
    EXPECT_EQ(asked, 0);
    rate->debug_forceCanRate = true;
    rate->NotifyRateOpportunity();
    EXPECT_EQ(asked, 1);
}

TEST_F(RateTest, TheStorePageEscapesTheIdentifier) {
    // The space and the ampersand would both break a query string if they were copied in
    // unescaped.
    engine::Application::SetIdentifier("a b&c");
    EXPECT_EQ(rate->StorePageUrl().find("a b&c"), std::string::npos);
}

}  // namespace
}  // namespace UniRate

namespace UniAds {
namespace {

class AdsTest : public ::testing::Test {
  protected:
    AdsTest() {
        UniFramework::Install();
        // Time is frozen before the manager is created, so its first wait runs from a known
        // instant.
        engine::Clock::SetManual(1'800'000'000'000);
        AdsManager::interstitialFacade = [this] { ++forwarded; };
        ads = h.world().CreateObject("Ads")->AddComponent<AdsManager>();
    }
    ~AdsTest() override {
        AdsManager::interstitialFacade = nullptr;
        engine::Clock::UseSystem();
    }
    engine::testing::Harness h;
    AdsManager* ads;
    int forwarded = 0;
};

TEST_F(AdsTest, TheFirstForwardWaitsSixtySecondsThenThirty) {
    // Ten opportunities at the starting instant show that their number does not shorten the wait.
    // At 59 seconds nothing is forwarded; at exactly 60 the next opportunity is.
    for (int i = 0; i < 10; ++i) ads->NotifyInterstitialPlacementOpportunity();
    engine::Clock::AdvanceSeconds(59);
    ads->NotifyInterstitialPlacementOpportunity();
    EXPECT_EQ(forwarded, 0);
    engine::Clock::AdvanceSeconds(1);
    ads->NotifyInterstitialPlacementOpportunity();
    EXPECT_EQ(forwarded, 1);
    EXPECT_EQ(ads->InterstitialOpportunityCount(), 0);
    EXPECT_FALSE(AdsManager::FirstInterstitial());
    // The limit is inclusive here too: exactly 30 seconds after the first forward is enough.
    engine::Clock::AdvanceSeconds(30);
    ads->NotifyInterstitialPlacementOpportunity();
    EXPECT_EQ(forwarded, 2);
}

TEST_F(AdsTest, AFrequencyOfThreeForwardsEveryThirdOpportunity) {
    ads->interstitialFrequency = 3;
    // 61 seconds is past the first wait, so only the count of opportunities decides.
    engine::Clock::AdvanceSeconds(61);
    ads->NotifyInterstitialPlacementOpportunity();
    ads->NotifyInterstitialPlacementOpportunity();
    EXPECT_EQ(forwarded, 0);
    ads->NotifyInterstitialPlacementOpportunity();
    EXPECT_EQ(forwarded, 1);
}

TEST_F(AdsTest, WithoutAFacadeAForwardCallsNothing) {
    AdsManager::interstitialFacade = nullptr;
    // The clock has not moved, so it is this flag that lets the forward through. The count
    // returning to zero shows that it took place without a function to call.
    ads->debug_testInterstitial = true;
    ads->NotifyInterstitialPlacementOpportunity();
    EXPECT_EQ(ads->InterstitialOpportunityCount(), 0);
}

TEST_F(AdsTest, WithoutABackEndARewardedAdEndsUnwatchedAtOnce) {
    std::vector<bool> ends, announced;
    auto token = AdsManager::onRewardedAdEnd.Add([&](bool ok) { announced.push_back(ok); });
    // This raises the opportunity count, so the zero checked below shows that a rewarded ad resets
    // it.
    ads->NotifyInterstitialPlacementOpportunity();
    // No switchboard in the scene.
    ads->ShowRewardedAd([&](bool ok) { ends.push_back(ok); });
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(ads->InterstitialOpportunityCount(), 0);
    // A switchboard with no back end selected.
    h.world().CreateObject("Calls")->AddComponent<AdsCallManager>();
    EXPECT_FALSE(ads->RewardedAdAvailable());
    ads->ShowRewardedAd([&](bool ok) { ends.push_back(ok); });
    EXPECT_EQ(ends, (std::vector<bool>{false, false}));
    // The caller's callback and the shared event each report both failures, so a caller waiting
    // for either one is not left hanging.
    EXPECT_EQ(announced, (std::vector<bool>{false, false}));
    AdsManager::onRewardedAdEnd.Remove(token);
}

TEST(MultiValueDictionary, TheLastValueOfAKeyDropsTheKey) {
    UniUtility::MultiValueDictionary<int, int> d;
    d.Add(1, 10);
    d.Add(1, 11);
    d.Remove(1, 10);
    EXPECT_TRUE(d.ContainsValue(1, 11));
    d.Remove(1, 11);
    EXPECT_FALSE(d.GetValues(1).has_value());
    // Plain lookup of a missing key gives no value; passing true gives an empty set instead.
    // Neither call brings the key back, as the count shows.
    EXPECT_TRUE(d.GetValues(1, true)->empty());
    EXPECT_EQ(d.KeyCount(), 0u);
}

}  // namespace
}  // namespace UniAds
