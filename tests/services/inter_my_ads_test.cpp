/*
 * Drives the house-ad interstitial card through showing, closing and tapping, and watches its
 * effect on the time scale. The card takes its records and icons from MyAds, so each test boots
 * the world and, where records are needed, loads a catalogue before showing anything. An open card
 * sets the time scale to 0, and closing or tapping it sets 1.
 */
#include "services/house_ads/inter_my_ads.h"

#include <gtest/gtest.h>

#include "ads_test_world.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/packages.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/ads/ads_all.h"
#include "services/house_ads/my_ads.h"

namespace services {
namespace {

using engine::AdFill;
using engine::AdKind;
using testing::AdsWorld;
using testing::Fixture;

// Dereferences the instance at once, so the world must be booted first.
InterMyAds& Card() { return *InterMyAds::GetInstance(); }

std::string TextOf(AdsWorld& w, const char* name) {
    return w.Find(name)->GetComponent<engine::Text>()->text();
}

void BootWithCatalogue(AdsWorld& w) {
    w.Boot();
    w.LoadCatalogue();
}

TEST(InterMyAds, TheCardPausesPlayAndClosesOnlyAfterOneSecondOfRealTime) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    BootWithCatalogue(w);
    Card().ShowInterstitial();
    ASSERT_TRUE(Card().IsShowing());
    EXPECT_EQ(w.world().time().timeScale, 0);
    EXPECT_EQ(TextOf(w, "CardName"), "App One");
    EXPECT_EQ(TextOf(w, "CardDes"), "");
    EXPECT_EQ(TextOf(w, "CardClose"), "Loading...");
    EXPECT_EQ(w.Find("CardIcon")->GetComponent<engine::Image>()->sprite, MyAds::instance->Icon(0));

    // Half a second is too early and the close is ignored. With 0.6 more, 1.1 seconds have passed
    // and it works. The time scale is 0 throughout, so a wait on scaled time would never end.
    w.Advance(0.5f);
    Card().CloseAds();
    EXPECT_TRUE(Card().IsShowing());
    EXPECT_EQ(TextOf(w, "CardClose"), "Loading...");
    w.Advance(0.6f);
    EXPECT_EQ(TextOf(w, "CardClose"), "Touch To Continue");
    Card().CloseAds();
    EXPECT_FALSE(Card().IsShowing());
    EXPECT_EQ(w.world().time().timeScale, 1);
}

// The card does not remember the earlier time scale: it was 0 before showing and is 1 after
// closing.
TEST(InterMyAds, ClosingRestoresTimeScaleOneEvenWhenAPopupHeldZero) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    BootWithCatalogue(w);
    w.world().SetTimeScale(0);  // a game's pause popup
    Card().ShowInterstitial();
    w.Advance(1.1f);
    Card().CloseAds();
    EXPECT_EQ(w.world().time().timeScale, 1);
}

TEST(InterMyAds, ATapOpensTheRecordOnScreenAndResumesPlay) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    BootWithCatalogue(w);
    Card().ShowInterstitial();
    // No time is advanced first: unlike closing, a tap on the ad works at once.
    Card().ClickAds();
    EXPECT_EQ(w.Count("Myads", "CLickIntern", "appOne"), 1);
    EXPECT_EQ(engine::Application::OpenedUrls(),
              std::vector<std::string>{"https://store.example/details?id=com.example.one"});
    EXPECT_FALSE(Card().IsShowing());
    EXPECT_EQ(w.world().time().timeScale, 1);
}

// With com.example.dino installed, three showings give Paint Flow, Stack Up and Paint Flow again,
// so the place moves on with each showing and wraps around at the end.
TEST(InterMyAds, TheCardKeepsItsOwnPlaceInTheCatalogue) {
    AdsWorld w(Fixture("catalogue_some_installed.txt"));
    engine::Packages::SetInstalled({"com.example.dino"});
    BootWithCatalogue(w);
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        Card().ShowInterstitial();
        shown.push_back(TextOf(w, "CardName"));
        // The wait is needed for the close to be accepted; otherwise the card would still be open
        // at the next showing.
        w.Advance(1.1f);
        Card().CloseAds();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Paint Flow", "Stack Up", "Paint Flow"}));
}

TEST(InterMyAds, RecordsWithoutIconsShowNothingThoughTheFacadeStillLogsIt) {
    AdsWorld w(Fixture("catalogue_example.txt"), /*serveIcons=*/false);
    w.ads().SetFill(AdKind::Interstitial, AdFill::NoFill);
    BootWithCatalogue(w);
    // Availability depends on records, not icons, so the facade picks this card and logs it
    // although nothing opens. The time scale must then stay 1, as there would be no card to close
    // and resume play.
    EXPECT_TRUE(Card().CheckInsterstitialAvailable());
    engine::Clock::AdvanceSeconds(100);
    AdsAll::Instance->ShowInterstitial();
    EXPECT_FALSE(Card().IsShowing());
    EXPECT_EQ(w.world().time().timeScale, 1);
    EXPECT_EQ(w.Count("Internstital", "ShowInterstitial", "InterMyAds"), 1);
}

TEST(InterMyAds, WithoutRecordsItIsNotAvailable) {
    AdsWorld w;
    w.Boot();
    EXPECT_FALSE(Card().CheckInsterstitialAvailable());
    Card().ShowInterstitial();
    EXPECT_FALSE(Card().IsShowing());
}

}  // namespace
}  // namespace services
