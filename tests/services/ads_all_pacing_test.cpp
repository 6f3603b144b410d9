/*
 * Drives AdsAll::ShowInterstitial through an AdsWorld and checks when a slot is due and what fills
 * it. A call before the delay has passed leaves no trace. A due call raises _countToShowMyAds,
 * then goes to the rate popup, an SDK ad, the house card or nothing. Tests that change the fill or
 * a stored preference do so after building the world and before Boot, because the adapter requests
 * an interstitial at start. Time moves either with frames, through Advance, or on the wall clock
 * alone, through RunDueSlots.
 */
#include <gtest/gtest.h>

#include "ads_test_world.h"
#include "engine/platform/clock.h"
#include "engine/platform/network.h"
#include "engine/prefs/prefs.h"
#include "services/ads/ads_all.h"
#include "services/house_ads/inter_my_ads.h"
#include "services/rate/my_rate.h"
#include "services/settings/data_game.h"

namespace services {
namespace {

using engine::AdFill;
using engine::AdKind;
using testing::AdsWorld;

const char* kShow = "Internstital";

// Counts logged events, not ads on screen: a due slot with nothing to show still logs
// NoAds_HasWify or NoAds_NoWify. A slot given to the rate popup logs nothing.
int Shown(const AdsWorld& w) { return w.Count(kShow); }

// The calls stay about a second clear of each limit so that frame rounding can't decide the
// result. 59 s is under the first delay of 60, and 59 + 1.5 = 60.5 s is over it. From that slot
// on, 10 + 24 = 34 s is under the later delay of 35, and 35.5 s is over it.
TEST(AdsAllPacing, TheFirstSlotWaitsTheFirstDelayAndLaterOnesTheShorterDelay) {
    AdsWorld w;
    w.ads().SetFill(AdKind::Interstitial, AdFill::NoFill);
    w.Boot();
    AdsAll& ads = *AdsAll::Instance;

    w.Advance(59);
    ads.ShowInterstitial();
    EXPECT_EQ(Shown(w), 0);
    EXPECT_TRUE(AdsAll::FirstInterstitial());

    w.Advance(1.5f);
    ads.ShowInterstitial();
    EXPECT_EQ(w.Count(kShow, "ShowInterstitial", "NoAds_HasWify"), 1);
    EXPECT_FALSE(AdsAll::FirstInterstitial());  // stored for good
    EXPECT_EQ(engine::Prefs::GetInt("AdsManager_FirstInterstitial8", 1), 0);

    // Ten seconds later: nothing happens and nothing is logged.
    w.Advance(10);
    ads.ShowInterstitial();
    EXPECT_EQ(Shown(w), 1);
    w.Advance(24);
    ads.ShowInterstitial();
    EXPECT_EQ(Shown(w), 1);
    w.Advance(1.5f);
    ads.ShowInterstitial();
    EXPECT_EQ(Shown(w), 2);
    // Five calls were made but two were due. Early calls don't count, which keeps the popup's 8th
    // and 18th turns tied to due slots.
    EXPECT_EQ(ads._countToShowMyAds, 2);
}

TEST(AdsAllPacing, ALaterRunPacesWithTheShorterDelayFromItsFirstSlot) {
    AdsWorld w;
    w.ads().SetFill(AdKind::Interstitial, AdFill::NoFill);
    // Stands in for an earlier run that already had its first slot. It must precede Boot, so that
    // 35 s and not 60 s applies from the start: 34 s is too early, 35.5 s is due.
    engine::Prefs::SetInt("AdsManager_FirstInterstitial8", 0);
    w.Boot();
    w.Advance(34);
    AdsAll::Instance->ShowInterstitial();
    EXPECT_EQ(Shown(w), 0);
    w.Advance(1.5f);
    AdsAll::Instance->ShowInterstitial();
    EXPECT_EQ(Shown(w), 1);
}

TEST(AdsAllPacing, TheCatalogueSetsBothDelays) {
    AdsWorld w(testing::Fixture("catalogue_example.txt"));
    w.ads().SetFill(AdKind::Interstitial, AdFill::NoFill);
    w.Boot();
    w.LoadCatalogue();
    EXPECT_EQ(AdsAll::firstDelayBetweenInterstitial, 62);
    EXPECT_EQ(AdsAll::delayBetweenInterstitial, 42);

    // The house interstitial answers the slots now that there are records.
    auto slot = [&] {
        // Returns how many events this one call logged, 0 or 1, and closes the house card if it
        // opened, so that the next slot starts with no card up.
        int before = Shown(w);
        AdsAll::Instance->ShowInterstitial();
        if (InterMyAds::GetInstance()->IsShowing()) {
            w.Advance(1.1f);  // real time passes while the card holds the time scale at 0
            InterMyAds::GetInstance()->CloseAds();
        }
        return Shown(w) - before;
    };
    w.Advance(60);
    EXPECT_EQ(slot(), 0);
    w.Advance(2.5f);
    EXPECT_EQ(slot(), 1);
    // The 1.1 s spent closing the card counts towards the next delay: 1.1 + 39 = 40.1 s is under
    // 42, and two more seconds make 42.1 s, which is due.
    w.Advance(39);
    EXPECT_EQ(slot(), 0);
    w.Advance(2);
    EXPECT_EQ(slot(), 1);
    EXPECT_EQ(w.Count(kShow, "ShowInterstitial", "InterMyAds"), 2);
}

TEST(AdsAllPacing, TheClockIsUtcSoALocalTimeShiftDoesNotHoldSlotsBack) {
    AdsWorld w;
    w.ads().SetFill(AdKind::Interstitial, AdFill::NoFill);
    w.Boot();
    w.Advance(30);
    // Daylight saving ends: local time jumps an hour back, UTC goes on.
    engine::Clock::SetManual(engine::Clock::UtcUnixMilliseconds(), -60);
    w.Advance(31);
    AdsAll::Instance->ShowInterstitial();
    EXPECT_EQ(Shown(w), 1);
}

// Runs n due slots, the wall clock moving past every delay between them.
void RunDueSlots(int n) {
    for (int i = 0; i < n; ++i) {
        // 100 s exceeds the default delays (60 and 35) and those of the example catalogue (62 and
        // 42). No frame is stepped here, so timers that run on frames stand still.
        engine::Clock::AdvanceSeconds(100);
        AdsAll::Instance->ShowInterstitial();
        // Closes the popup if this slot opened it, so that it isn't still up at the next one.
        if (MyRate* rate = MyRate::instance.Get()) rate->CloseRate();
    }
}

// Of 20 due slots, 18 log an event. Slots 1 to 7 give 7, the 8th goes to the popup, 9 to 17 bring
// the total to 16, the 18th goes to the popup again, and 19 and 20 make it 18.
TEST(AdsAllPacing, TheEighthAndEighteenthSlotsShowTheRatePopupWhenItMayShow) {
    AdsWorld w;
    w.ads().SetFill(AdKind::Interstitial, AdFill::NoFill);
    w.Boot();
    RunDueSlots(8);
    EXPECT_EQ(w.Count(kShow), 7);  // the 8th slot went to the popup
    EXPECT_EQ(engine::Prefs::GetInt("_isRate", 0), 1);

    // The popup was shown this run: it may not show again, so an ad is
    // offered. Re-armed (as the logo scene does), the 18th takes it again.
    RunDueSlots(9);
    EXPECT_EQ(w.Count(kShow), 16);
    // Both the flag for this run and the stored value must be cleared before the popup may take a
    // slot again.
    MyRate::instance->_isRateOnThisSection = false;
    MyRate::instance->Set_isRate(0);
    RunDueSlots(1);
    EXPECT_EQ(w.Count(kShow), 16);
    EXPECT_EQ(AdsAll::Instance->_countToShowMyAds, 18);
    RunDueSlots(2);
    EXPECT_EQ(w.Count(kShow), 18);  // only the 8th and 18th are the popup's
}

// The popup needs a connection. Offline, the 8th slot logs an event like the seven before it, and
// _isRate stays 0, so its turn isn't used up.
TEST(AdsAllPacing, OfflineTheEighthSlotOffersAnAdAsUsual) {
    AdsWorld w;
    w.ads().SetFill(AdKind::Interstitial, AdFill::NoFill);
    w.Boot();
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    RunDueSlots(8);
    EXPECT_EQ(w.Count(kShow, "ShowInterstitial", "NoAds_NoWify"), 8);
    EXPECT_EQ(engine::Prefs::GetInt("_isRate", 0), 0);
}

// One row of the fallback table: what is available, and the value the ShowInterstitial parameter
// must then carry.
struct FallbackCase {
    const char* name;
    bool sdkFilled;
    bool catalogue;
    bool online;
    const char* event;
};

TEST(AdsAllPacing, ADueSlotFallsBackFromTheSdkToTheHouseAdToNothing) {
    const FallbackCase cases[] = {
        {"sdk", true, true, true, "AdsAdmob"},
        {"house", false, true, true, "InterMyAds"},
        {"nothing online", false, false, true, "NoAds_HasWify"},
        {"nothing offline", false, false, false, "NoAds_NoWify"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w(c.catalogue ? testing::Fixture("catalogue_example.txt") : "");
        // The fill is set before Boot so that it already holds for the adapter's request at start.
        // SettleAds below then gives that request time to be answered.
        if (!c.sdkFilled) w.ads().SetFill(AdKind::Interstitial, AdFill::NoFill);
        w.Boot();
        w.LoadCatalogue();
        w.SettleAds();
        if (!c.online) engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
        engine::Clock::AdvanceSeconds(100);
        AdsAll::Instance->ShowInterstitial();
        EXPECT_EQ(w.Count(kShow), 1);
        EXPECT_EQ(w.Count(kShow, "ShowInterstitial", c.event), 1);
        // The SDK ad and the house card exclude each other: at most one of these two checks
        // expects true in a row, and neither does in the "nothing" rows.
        EXPECT_EQ(w.ads().IsShowingFullScreen(), c.sdkFilled);
        EXPECT_EQ(InterMyAds::GetInstance()->IsShowing(), std::string(c.event) == "InterMyAds");
    }
}

TEST(AdsAllPacing, TheLogoInterstitialIsUnpacedAndLeavesThePacingAlone) {
    AdsWorld w;
    w.Boot();
    w.SettleAds();  // the adapter requested the logo interstitial at start
    // Only about half a second has passed, far less than the first delay of 60 s, yet the ad
    // shows. The counter stays at 0 and the first-slot flag stays set, so the next paced slot
    // still waits the long delay.
    AdsAll::Instance->ShowInterstitialNOWXXXXXXXXXXXXXXXXXXXXXXXXXX();
    EXPECT_EQ(w.Count(kShow, "ShowInterstitial", "AdsAdmob"), 1);
    EXPECT_EQ(w.ads().CountCalls("Show", AdKind::Interstitial), 1);
    EXPECT_EQ(AdsAll::Instance->_countToShowMyAds, 0);
    EXPECT_TRUE(AdsAll::FirstInterstitial());

    // Nothing loaded and no catalogue: nothing shown, nothing logged.
    w.ads().Close();
    w.Step(2);
    AdsAll::Instance->ShowInterstitialNOWXXXXXXXXXXXXXXXXXXXXXXXXXX();
    EXPECT_EQ(w.Count(kShow), 1);
}

TEST(AdsAllPacing, TheBackgroundCheckRotatesTheUnitsOnlyWhenItRequests) {
    AdsWorld w;
    w.ads().SetFill(AdKind::Interstitial, AdFill::NoFill);
    w.Boot();
    // Drops the request made at start, so that the counts below cover the background check alone.
    w.ads().ClearCalls();
    AdsAll& ads = *AdsAll::Instance;
    const std::string units[] = {
        DataGame::AdmobInerstitialAndoridSPLATMAXECPM, DataGame::AdmobInerstitialAndoridSPLAT,
        DataGame::AdmobInerstitialAndorid, DataGame::AdmobInerstitialAndoridSPLATMAXECPM};
    // The check runs every 30 s, and 30.05 s lands just past each one. The unit wraps after three
    // requests while _indexrequest keeps rising: at 3 the first unit is asked for again and the
    // counter becomes 4.
    for (int i = 0; i < 4; ++i) {
        w.Advance(30.05f);
        ASSERT_EQ(w.ads().CountCalls("Load", AdKind::Interstitial), i + 1);
        EXPECT_EQ(w.ads().calls().back().unit, units[i]);
        EXPECT_EQ(ads._indexrequest, i + 1);
    }
    // With an interstitial loaded the check requests nothing and the
    // rotation stays where it is.
    w.ads().SetFill(AdKind::Interstitial, AdFill::Fill);
    w.Advance(30.05f);
    ASSERT_EQ(w.ads().CountCalls("Load", AdKind::Interstitial), 5);
    w.Advance(30.05f);
    EXPECT_EQ(w.ads().CountCalls("Load", AdKind::Interstitial), 5);
    EXPECT_EQ(ads._indexrequest, 5);
}

TEST(AdsAllPacing, AfterTheRemovalByInstallSlotsAdvanceButNoInterstitialIsAskedFor) {
    AdsWorld w(testing::Fixture("catalogue_example.txt"));
    w.Boot();
    w.LoadCatalogue();
    w.SettleAds();  // the logo interstitial is loaded
    AdsAll::Instance->_removeFullScreenIn1Section = true;
    w.ads().ClearCalls();
    RunDueSlots(8);
    // Long enough for two background checks at 30 s each, which must not request anything either.
    w.Advance(65);
    EXPECT_EQ(w.Count(kShow), 0);
    EXPECT_EQ(w.ads().CountCalls("Show", AdKind::Interstitial), 0);
    EXPECT_EQ(w.ads().CountCalls("Load", AdKind::Interstitial), 0);
    EXPECT_FALSE(InterMyAds::GetInstance()->IsShowing());
    EXPECT_EQ(AdsAll::Instance->_countToShowMyAds, 8);
    EXPECT_EQ(engine::Prefs::GetInt("_isRate", 0), 1);  // the 8th still went to the popup
}

}  // namespace
}  // namespace services
