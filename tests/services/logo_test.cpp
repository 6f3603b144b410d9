// The first scene: first and later launches, the launch count, the rate
// re-arming, the logo interstitial and the way to the hub.
#include <gtest/gtest.h>

#include "services/house_ads/my_ads.h"

#include "engine/core/transform.h"

#include "engine/ui/image.h"

#include "engine/platform/network.h"

#include <limits>

#include "engine/ads/ad_types.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/scrollbar.h"
#include "services/ads/ads_all.h"
#include "services/logo/looogo.h"
#include "services/rate/my_rate.h"
#include "tests/services/hub_fixture.h"

namespace services::testing {
namespace {

// The popup and event checks shared by the launch tests; the fixture supplies a fresh world for
// each of them.
class LogoScene : public HubFixture {
  protected:
    // Walks the scene roots by hand because Find does not return inactive objects, and several
    // tests need the popup while it is hidden.
    engine::GameObject* Popup() {
        for (engine::GameObject* root : world().sceneRoots())
            if (root->name() == "Canvas")
                for (engine::GameObject* child : root->children())
                    if (child->name() == "PopupPrivacyPolicy") return child;
        return nullptr;
    }
    int InterstitialEvents() { return static_cast<int>(analytics().Find("Internstital").size()); }
};

TEST_F(LogoScene, FirstLaunchShowsThePrivacyPopupAndNoInterstitial) {
    ASSERT_TRUE(harness.LoadScene("Logo"));
    harness.Step();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Popup()->activeSelf());
    EXPECT_EQ(Looogo::CoutToPlayGame(), 1);

    // With the first frame this stays just short of the logo's six seconds. The bar should be near
    // 5.8 / 6, about 0.97, and the tolerance covers the extra frame.
    harness.StepSeconds(5.8f);
    EXPECT_EQ(Scene(), "Logo");
    // The first-launch flag is still 1 while the logo is up and reads 0 once the hub is open.
    EXPECT_EQ(engine::Prefs::GetInt("FIRSTTIMETOPLAYZZZ", 1), 1);
    auto* bar = world().Find("LoadingBar")->GetComponent<engine::Scrollbar>();
    EXPECT_NEAR(bar->size(), 5.8f / 6, 0.02f);

    Tap("Canvas/PopupPrivacyPolicy/Panel/OK");
    EXPECT_FALSE(Popup()->activeSelf());

    harness.StepSeconds(0.5f);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(engine::Prefs::GetInt("FIRSTTIMETOPLAYZZZ", 1), 0);
    EXPECT_EQ(InterstitialEvents(), 0);
    EXPECT_FALSE(ads().IsShowingFullScreen());
    // The service object came along; the hub's middle slot shows a frame later.
    harness.Step();
    EXPECT_NE(world().Find("Services"), nullptr);
    EXPECT_NE(world().Find("SlotMiddleMain"), nullptr);
}

TEST_F(LogoScene, LaterLaunchSkipsThePopupAndShowsTheReadyInterstitial) {
    // One earlier launch is stored, so this one counts as 2, and the cleared flag makes it a later
    // launch.
    engine::Prefs::SetInt("COUT_TIMETOPLAYZZZ", 1);
    engine::Prefs::SetInt("FIRSTTIMETOPLAYZZZ", 0);
    ASSERT_TRUE(harness.LoadScene("Logo"));
    harness.Step();
    EXPECT_FALSE(Popup()->activeSelf());
    EXPECT_EQ(Looogo::CoutToPlayGame(), 2);

    harness.StepSeconds(6.1f);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_TRUE(Logged("Internstital", "ShowInterstitial", "AdsAdmob"));
    EXPECT_EQ(InterstitialEvents(), 1);
    EXPECT_TRUE(ads().IsShowingFullScreen());
}

TEST_F(LogoScene, LaterLaunchWithNothingReadyShowsNothingAndLogsNothing) {
    engine::Prefs::SetInt("FIRSTTIMETOPLAYZZZ", 0);
    // Set before the scene loads, so that no interstitial can be filled during the logo.
    ads().SetFill(engine::AdKind::Interstitial, engine::AdFill::NoFill);
    ASSERT_TRUE(harness.LoadScene("Logo"));
    harness.StepSeconds(6.1f);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(InterstitialEvents(), 0);
    EXPECT_FALSE(ads().IsShowingFullScreen());
}

// A logo about to finish and a rate popup: one launch per load.
const char* kShortLogo = R"({"objects": [
  {"name": "Logo", "components": [{"type": "Looogo", "fields": {"_currentLoading": 5.99}}]},
  {"name": "Rate", "components": [{"type": "MyRate"}]}]})";

// The list is not a plain multiple of three: 12, 21, 24, 27 and 30 leave the flag alone, while 25
// sets it. Running to 30 also shows that nothing happens after the last entry.
TEST_F(LogoScene, RateReArmsAtLaunches3_6_9_15_18_25Only) {
    harness.AddScene("ShortLogo", kShortLogo);
    for (int launch = 1; launch <= 30; ++launch) {
        SCOPED_TRACE(launch);
        // The logo adds one to the stored count, so launch - 1 makes this load count as that
        // launch. The rate flag starts at 1, and only a re-arming launch turns it to 0.
        engine::Prefs::SetInt("COUT_TIMETOPLAYZZZ", launch - 1);
        engine::Prefs::SetInt("_isRate", 1);
        ASSERT_TRUE(harness.LoadScene("ShortLogo"));
        harness.Step();
        ASSERT_EQ(Scene(), "MainMenu");
        EXPECT_EQ(Looogo::CoutToPlayGame(), launch);
        bool rearm = launch == 3 || launch == 6 || launch == 9 || launch == 15 || launch == 18 ||
                     launch == 25;
        EXPECT_EQ(engine::Prefs::GetInt("_isRate"), rearm ? 0 : 1);
    }
}

TEST_F(LogoScene, ADamagedLaunchCountIsCountedFromTheDefaultOrHeld) {
    harness.AddScene("ShortLogo", kShortLogo);
    // Text where a number is expected reads as the default, so counting restarts at 1.
    engine::Prefs::SetString("COUT_TIMETOPLAYZZZ", "three");
    ASSERT_TRUE(harness.LoadScene("ShortLogo"));
    harness.Step();
    EXPECT_EQ(Looogo::CoutToPlayGame(), 1);

    // Adding one to the largest int would overflow, so the count stays where it is.
    engine::Prefs::SetInt("COUT_TIMETOPLAYZZZ", std::numeric_limits<int>::max());
    ASSERT_TRUE(harness.LoadScene("ShortLogo"));
    harness.Step();
    EXPECT_EQ(Looogo::CoutToPlayGame(), std::numeric_limits<int>::max());
}

TEST_F(LogoScene, OfflineEveryHouseAdSlotDrawsAPlaceholderIconNeverABlankSquare) {
    // Set before loading, so the service object starts offline and cannot have fetched an icon.
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(harness.LoadScene("Logo"));
    harness.StepSeconds(1.0f);
    MyAds* ads = MyAds::instance.Get();
    ASSERT_NE(ads, nullptr);
    // Besides guarding the slot count, this keeps the loop from passing on an empty list.
    ASSERT_EQ(ads->_APP_APPEAR_Image.size(), 4u);
    for (const auto& icon : ads->_APP_APPEAR_Image) {
        ASSERT_NE(icon.Get(), nullptr);
        EXPECT_NE(icon->sprite, nullptr) << icon->gameObject()->parent()->name();
    }
}

TEST_F(LogoScene, TheLogoRunsOnScaledTime) {
    harness.AddScene("ShortLogo", kShortLogo);
    ASSERT_TRUE(harness.LoadScene("ShortLogo"));
    world().SetTimeScale(0);
    // Normally one frame ends this logo, so ten frames without a scene change show that it is
    // frozen. A single frame at scale 1 then finishes it.
    harness.Step(10);
    EXPECT_EQ(Scene(), "ShortLogo");
    world().SetTimeScale(1);
    harness.Step();
    EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
}  // namespace services::testing
