/*
 * Runs AdsAdmob against a simulated ad SDK that logs its calls and fills or refuses requests as
 * told. Boot starts the services, SettleAds lets pending requests finish, and the tests then read
 * the call log or the state of the scene. DataGame's settings are static and outlive each
 * AdsWorld, so a test that changes them puts them back.
 */
#include "services/ads/ads_admob.h"

#include <gtest/gtest.h>

#include "ads_test_world.h"
#include "engine/ads/ads_sdk.h"
#include "services/ads/ads_all.h"
#include "services/house_ads/my_ads.h"
#include "services/settings/data_game.h"

namespace services {
namespace {

using engine::AdFill;
using engine::AdKind;
using testing::AdsWorld;

// Gives the newest "Load" of that kind, or null if there was none. The result points into the call
// log, so read it before anything adds another call.
const engine::AdCall* LastLoad(AdsWorld& w, AdKind kind) {
    const engine::AdCall* last = nullptr;
    for (const auto& c : w.ads().calls())
        if (c.call == "Load" && c.kind == kind) last = &c;
    return last;
}

bool BannerPlaceShown(AdsWorld& w) { return w.Find("SlotBanner")->activeSelf(); }

// Both requests must come from starting up alone; nothing here asks for an ad.
TEST(AdsAdmob, StartInitialisesTheSdkAndAsksForTheBannerAndTheLogoInterstitial) {
    AdsWorld w;
    w.Boot();
    EXPECT_EQ(w.ads().CountCalls("Initialize", AdKind::Banner), 1);
    const engine::AdCall* banner = LastLoad(w, AdKind::Banner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->unit, DataGame::AdmobBannerAndorid);
    EXPECT_TRUE(banner->request.keywords.empty());             // the banner is not targeted
    EXPECT_EQ(w.ads().CountCalls("Show", AdKind::Banner), 1);  // at the end of the first frame
    const engine::AdCall* logo = LastLoad(w, AdKind::Interstitial);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->unit, DataGame::AdmobInerstitialAndoridLogo);
}

TEST(AdsAdmob, InterstitialRequestsCarryTheTargetingOfTheSettings) {
    AdsWorld w;
    w.Boot();
    const engine::AdRequest& r = LastLoad(w, AdKind::Interstitial)->request;
    EXPECT_EQ(r.testDevices, std::vector<std::string>{"SIMULATOR"});
    EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(r.gender, engine::AdGender::Male);
    ASSERT_TRUE(r.birthday.has_value());
    EXPECT_EQ(r.birthday->year, 1985);
    EXPECT_EQ(r.birthday->month, 1);
    EXPECT_EQ(r.birthday->day, 1);
    // Compared as an optional, so an explicit false passes but an unset value does not.
    EXPECT_EQ(r.childDirected, std::optional<bool>(false));
    EXPECT_EQ(r.extras.at("color_bg"), "9B30FF");

    // A deployment may change them; a damaged birthday is left out.
    DataGame::targeting.birthday = "someday";
    DataGame::targeting.keywords = {"puzzle"};
    engine::AdRequest changed = AdsAdmob::TargetedRequest();
    // Text that does not parse as a date gives no birthday at all, not a default one.
    EXPECT_FALSE(changed.birthday.has_value());
    EXPECT_EQ(changed.keywords, std::vector<std::string>{"puzzle"});
    // The checks above are EXPECTs, which carry on after a failure, so the settings are restored
    // either way.
    DataGame::targeting.birthday = "1985-01-01";
    DataGame::targeting.keywords = {"game"};
}

TEST(AdsAdmob, TestModeUsesTheSdkTestUnits) {
    AdsWorld w;
    DataGame::testAds = true;
    w.Boot();
    // The flag is needed only while Boot makes its requests. Clearing it before the checks keeps
    // it from reaching other tests.
    DataGame::testAds = false;
    EXPECT_TRUE(w.ads().testMode());
    EXPECT_EQ(LastLoad(w, AdKind::Interstitial)->unit,
              engine::AdsSdk::TestUnit(AdKind::Interstitial));
    EXPECT_EQ(LastLoad(w, AdKind::Banner)->unit, engine::AdsSdk::TestUnit(AdKind::Banner));
}

TEST(AdsAdmob, TheHouseBannerPlaceShowsOnlyWhileTheSdkBannerIsMissing) {
    AdsWorld w;
    // Set before Boot, because the first banner request is made during startup.
    w.ads().SetFill(AdKind::Banner, AdFill::NoFill);
    w.Boot();
    // Hides the house banner first, so that the refused SDK request is what brings its place up.
    MyAds::instance->HideBanner();
    w.SettleAds();
    EXPECT_TRUE(BannerPlaceShown(w));
    w.ads().SetFill(AdKind::Banner, AdFill::Fill);
    AdsAdmob::Instance->RequestBanner();
    w.SettleAds();
    EXPECT_FALSE(BannerPlaceShown(w));
}

TEST(AdsAdmob, ShowingAnInterstitialRestartsTheUnitRotationOnlyWhenOneIsLoaded) {
    AdsWorld w;
    w.ads().SetFill(AdKind::Interstitial, AdFill::NoFill);
    w.Boot();
    w.SettleAds();
    // Any value but 0 would do: it tells an untouched rotation from a restarted one.
    AdsAll::Instance->_indexrequest = 2;
    AdsAdmob::Instance->ShowInterstitial();
    EXPECT_EQ(AdsAll::Instance->_indexrequest, 2);
    EXPECT_FALSE(w.ads().IsShowingFullScreen());

    w.ads().SetFill(AdKind::Interstitial, AdFill::Fill);
    AdsAdmob::Instance->RequestInterstitial();
    // The request has to finish first, since showing works only with a loaded ad.
    w.SettleAds();
    AdsAdmob::Instance->ShowInterstitial();
    EXPECT_EQ(AdsAll::Instance->_indexrequest, 0);
    EXPECT_TRUE(w.ads().IsShowingFullScreen());
}

TEST(AdsAdmob, TheVideoHandlersAreAttachedOnceAndTheRewardFlagClearsAtEachShow) {
    AdsWorld w;
    w.Boot();
    AdsAdmob& admob = *AdsAdmob::Instance;
    admob.RequestVideo();
    // The second request must not attach the handlers again, or one video would report its reward
    // twice.
    admob.RequestVideo();
    EXPECT_TRUE(admob.rewardBasedEventHandlersSet);
    EXPECT_EQ(admob.rewardBasedVideo->OnAdRewarded.Count(), 1u);
    w.SettleAds();
    // Stands for a reward left from an earlier video; showing the next one must clear it, so that
    // an unfinished video does not count as rewarded.
    admob._isReceiveReward = true;
    admob.ShowVideo();
    EXPECT_FALSE(admob._isReceiveReward);
}

}  // namespace
}  // namespace services
