/*
 * Checks what the house ads put on screen and what a tap on them does. Most placement tests run
 * the clock to the first check at 20 s and then on in 15 s rotations, comparing slot labels and
 * icons with the record indexes in MyAds. The tap tests call the click handlers or pass scene
 * objects to checkObject, then read the opened addresses, launched packages, toasts and logs.
 * Installed packages are set before Boot because the records' install checks run while the
 * catalogue loads.
 */
#include <gtest/gtest.h>

#include "ads_test_world.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/platform/packages.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/house_ads/my_ads.h"
#include "services/toast/my_tip_view.h"

namespace services {
namespace {

using testing::AdsWorld;
using testing::Fixture;

MyAds& Ads() { return *MyAds::instance; }

// The order matters: a position here is the same number that Show and ShowDelayIE take, so Show(1)
// concerns SlotMiddleRight. Position 3 is the banner, which Show does not switch on or off.
const char* kSlots[] = {"SlotTopRight", "SlotMiddleRight", "SlotMiddleMain", "SlotBanner"};

// Relies on the slot's child order in the scene: child 0 carries the Image and child 1 the Text.
// Reordering the children breaks this helper and IconOf.
std::string Label(AdsWorld& w, int slot) {
    return w.Find(kSlots[slot])
        ->transform()
        ->GetChild(1)
        ->gameObject()
        ->GetComponent<engine::Text>()
        ->text();
}
engine::SpritePtr IconOf(AdsWorld& w, int slot) {
    return w.Find(kSlots[slot])
        ->transform()
        ->GetChild(0)
        ->gameObject()
        ->GetComponent<engine::Image>()
        ->sprite;
}
// Reads each slot's own flag, so a hidden parent would not change the result.
std::vector<bool> Active(AdsWorld& w) {
    std::vector<bool> out;
    for (const char* s : kSlots) out.push_back(w.Find(s)->activeSelf());
    return out;
}

// Boots with a catalogue and runs to the first 20-s check, which counts the
// icons and makes the first placement.
void BootToFirstPlacement(AdsWorld& w) {
    w.Boot();
    w.LoadCatalogue();
    // Advance takes a duration, so the time already used is subtracted. If loading ended at 1.5 s,
    // 18.7 s remain; the clock lands just past the 20 s check however long loading took.
    w.Advance(20.2f - w.world().time().time);
}

TEST(MyAdsSlots, TheFirstPlacementFillsTheMiddleSlotsAndLeavesSlotZeroWithRecordZero) {
    AdsWorld w(Fixture("catalogue_all_installed.txt"));
    engine::Packages::SetInstalled({"com.example.dino"});
    w.Boot();
    w.LoadCatalogue();
    // Icon 0 went into every slot as it arrived; nothing is placed yet.
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(IconOf(w, slot), Ads().Icon(0));
    // An icon without a name marks a slot that has only had the arrival of icon 0, not a
    // placement.
    EXPECT_EQ(Label(w, 1), "");
    w.Advance(20.2f - w.world().time().time);
    EXPECT_EQ(Ads()._numAdsLoaded, 3);
    EXPECT_EQ(Ads()._indexAds, 1);  // record 0 is installed
    for (int slot : {1, 2}) {
        EXPECT_EQ(Label(w, slot), "Paint Flow");
        EXPECT_EQ(IconOf(w, slot), Ads().Icon(1));
    }
    // Slots 0 and 3 are left out of the first placement: they keep icon 0, although record 0 is
    // installed, until a rotation fills them.
    EXPECT_EQ(Label(w, 0), "");
    EXPECT_EQ(IconOf(w, 0), Ads().Icon(0));
    EXPECT_EQ(IconOf(w, 3), Ads().Icon(0));
}

TEST(MyAdsSlots, RotationStartsAfterTheFirstCountAndSkipsInstalledApps) {
    struct Case {
        const char* name;
        std::set<std::string> installed;
        std::vector<int> shown;   // _indexAds after each 15-s rotation
        std::vector<int> banner;  // idadsbanner likewise
    };
    // The banner shows the next usable record after the one in the slots. With record 1 installed,
    // showing 2 puts 0 in the banner, and showing 0 skips 1 and puts 2 there. With everything
    // installed both fall back to record 0.
    const Case cases[] = {
        {"nothing installed", {}, {1, 2, 0, 1}, {2, 0, 1, 2}},
        {"record 1 installed", {"com.example.paint"}, {2, 0, 2, 0}, {0, 2, 0, 2}},
        {"all installed",
         {"com.example.dino", "com.example.paint", "com.example.stack"},
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
    };
    const char* names[] = {"Dino Run", "Paint Flow", "Stack Up"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w(Fixture("catalogue_some_installed.txt"));
        engine::Packages::SetInstalled(c.installed);
        BootToFirstPlacement(w);
        // This stops at about 34.7 s, just short of the rotation due 15 s after the 20 s check;
        // the next 0.6 s carries the clock past it.
        w.Advance(14.5f);
        EXPECT_EQ(Label(w, 0), "");  // not rotated yet
        w.Advance(0.6f);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            // Slightly more than one period, so each sample falls just after a rotation and the
            // drift over three rounds stays far below 15 s.
            if (i > 0) w.Advance(15.05f);
            EXPECT_EQ(Ads()._indexAds, c.shown[i]) << "rotation " << i;
            EXPECT_EQ(Ads().idadsbanner, c.banner[i]) << "rotation " << i;
            EXPECT_EQ(Label(w, 0), names[c.shown[i]]);
            EXPECT_EQ(Label(w, 3), names[c.banner[i]]);
        }
    }
}

TEST(MyAdsSlots, RotationWaitsWhileTheTimeScaleIsZero) {
    AdsWorld w(Fixture("catalogue_some_installed.txt"));
    BootToFirstPlacement(w);
    // At normal scale the 60 s below would hold four rotations. The label staying blank shows that
    // the wait counts scaled time.
    w.world().SetTimeScale(0);
    w.Advance(60);
    EXPECT_EQ(Label(w, 0), "");
}

TEST(MyAdsSlots, ShowHideAndTheDelayedShowLeaveTheBannerPlaceAlone) {
    AdsWorld w;
    w.Boot();
    Ads().HideAll();
    // HideAll leaves the banner on; only HideBanner, called further down, switches it off.
    EXPECT_EQ(Active(w), (std::vector<bool>{false, false, false, true}));
    Ads().Show(1);
    EXPECT_EQ(Active(w), (std::vector<bool>{false, true, false, true}));
    Ads().HideBanner();
    Ads().Show(0);
    // Slot 1 went off when slot 0 came on, so Show keeps at most one of the first three slots
    // active.
    EXPECT_EQ(Active(w), (std::vector<bool>{true, false, false, false}));

    // Lower slots go at once, the slot comes a frame later, higher ones stay.
    Ads().Show(2);
    Ads().Show(0);
    // Switched on by hand because Show(0) has just hidden it. The delayed show of slot 1 now
    // starts with both a lower and a higher slot active.
    w.Find(kSlots[2])->SetActive(true);
    engine::StartTask(&Ads(), Ads().ShowDelayIE(1));
    // No frame has run yet: the task executes up to its first wait as soon as it starts, so slot 0
    // is already off while slot 1 is not yet on.
    EXPECT_EQ(Active(w), (std::vector<bool>{false, false, true, false}));
    w.Step();
    EXPECT_EQ(Active(w), (std::vector<bool>{false, true, true, false}));
}

TEST(MyAdsSlots, ATapOpensTheShownRecordOnlineAndTellsThePlayerOffline) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    w.Boot();
    w.LoadCatalogue();
    // Before the first rotation both taps open record 0.
    Ads().ClickMyadsBanner();
    Ads().ClickMyads();
    EXPECT_EQ(w.Count("Myads", "CLickBanner", "appOne"), 1);
    EXPECT_EQ(w.Count("Myads", "CLickSquare", "appOne"), 1);
    EXPECT_EQ(engine::Application::OpenedUrls(),
              (std::vector<std::string>{"https://store.example/details?id=com.example.one",
                                        "https://store.example/details?id=com.example.one"}));

    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Ads().ClickMyads();
    // Still the two addresses from before, so the offline tap opened nothing.
    EXPECT_EQ(engine::Application::OpenedUrls().size(), 2u);
    EXPECT_EQ(MyTipView::ShownTexts().back(), "Please connect network!");
}

TEST(MyAdsSlots, ATapBeforeTheCatalogueOpensNothing) {
    AdsWorld w;
    w.Boot();
    Ads().ClickMyads();
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
    // The network is not switched off here; having no record to open gives the player the same
    // message as being offline.
    EXPECT_EQ(MyTipView::ShownTexts().back(), "Please connect network!");
}

TEST(MyAdsSlots, TheListPanelOnlyActsOnEntriesThatHaveARecord) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    w.Boot();
    // Before the catalogue arrived no entry has a record.
    Ads().checkObject(w.Find("Entry0"));
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
    EXPECT_EQ(w.harness().LogCount("has no record"), 1);

    w.LoadCatalogue();
    Ads().checkObject(w.Find("Entry3"));  // five entries, two records
    Ads().checkObject(w.Find("Launch4"));
    Ads().checkObject(nullptr);
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
    // The count is cumulative: one from before the catalogue, plus Entry3 and Launch4. The null
    // object adds nothing, as it is ignored without a log.
    EXPECT_EQ(w.harness().LogCount("has no record"), 3);

    Ads().checkObject(w.Find("Entry1"));
    EXPECT_EQ(engine::Application::OpenedUrls(),
              std::vector<std::string>{"https://store.example/details?id=com.example.two"});
}

TEST(MyAdsSlots, LaunchingAnInstalledAppFromTheListStoresItsStateOnce) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    engine::Packages::SetInstalled({"com.example.two"});
    w.Boot();
    w.LoadCatalogue();
    // The state is written only after a real launch, so this call must leave no "appOne" key, as
    // the last check confirms.
    Ads().checkObject(w.Find("Launch0"));  // not installed: nothing
    Ads().checkObject(w.Find("Launch1"));
    EXPECT_EQ(engine::Packages::Launches(), std::vector<std::string>{"com.example.two"});
    EXPECT_EQ(engine::Prefs::GetInt("appTwo", 0), 1);
    // The launch updates the record in memory as well as the preference, so the two agree without
    // reloading the catalogue.
    EXPECT_EQ(Ads().MyAdsClass[1]._StateSave, 1);
    EXPECT_FALSE(engine::Prefs::HasKey("appOne"));
}

TEST(MyAdsSlots, ARecordWithASystemKeyLaunchesButNeverWritesThatKey) {
    // Record 2 of this catalogue uses "_isRate", the rate popup's flag, as its key. Opening and
    // launching go by link and package name, so both work while the state write is withheld.
    AdsWorld w(Fixture("catalogue_malformed.txt"));
    engine::Packages::SetInstalled({"com.example.thief"});
    w.Boot();
    w.LoadCatalogue();
    Ads().checkObject(w.Find("Entry2"));
    Ads().checkObject(w.Find("Launch2"));
    EXPECT_EQ(engine::Application::OpenedUrls(),
              std::vector<std::string>{"https://store.example/details?id=com.example.thief"});
    EXPECT_EQ(engine::Packages::Launches(), std::vector<std::string>{"com.example.thief"});
    EXPECT_FALSE(engine::Prefs::HasKey("_isRate"));
}

TEST(MyAdsSlots, TheVideoOfferAndTheCloseIconAreHandledByName) {
    AdsWorld w;
    w.Boot();
    Ads().checkObject(w.Find("AdsVideo"));
    // The offer closes on the tap even though no video is ready to play.
    EXPECT_FALSE(w.Find("VideoOffer")->activeSelf());
    EXPECT_EQ(w.ads().CountCalls("Load", engine::AdKind::RewardedVideo),
              1);  // no video yet: one is asked for
    EXPECT_TRUE(w.Find("HouseAds")->activeSelf());
    Ads().ShowListGame();
    EXPECT_TRUE(Ads().ListGameShown());
    // The close icon closes the list; the house ads and their slots go on.
    Ads().checkObject(w.Find("IconCloseMyAds"));
    EXPECT_FALSE(Ads().ListGameShown());
    EXPECT_TRUE(w.Find("HouseAds")->activeSelf());
    Ads().Show(MyAds::_SHOW_MIDLE_MAIN);
    // activeInHierarchy also requires every parent to be active, so it would fail if the close
    // icon had hidden the whole HouseAds object.
    EXPECT_TRUE(w.Find("SlotMiddleMain")->activeInHierarchy());
}

TEST(MyAdsSlots, TheListShowsOneEntryPerRecordWithItsName) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    w.Boot();
    w.LoadCatalogue();
    Ads().ShowListGame();
    EXPECT_TRUE(w.Find("ListPanel")->activeSelf());
    // The scene has five entries for two records, so entries 0 and 1 are on and 2 to 4 must be
    // off.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.Find(engine::Concat("Entry", i))->activeSelf(), i < 2) << i;
}

}  // namespace
}  // namespace services
