/*
 * Drives the house-ad catalogue from download to stored records. A test scripts a web response,
 * boots an AdsWorld, lets simulated time pass, then inspects the MyAds singleton, the stored
 * preferences and the logs. Preferences, installed packages and scripted responses go in before
 * Boot, so that the loading pass meets them. Sound, damaged, empty, refused and failed catalogues
 * are covered, as are the icons that records point to.
 */
#include <gtest/gtest.h>

#include "ads_test_world.h"
#include "engine/platform/packages.h"
#include "engine/prefs/prefs.h"
#include "services/ads/ads_all.h"
#include "services/house_ads/catalogue_parser.h"
#include "services/house_ads/my_ads.h"
#include "services/hub/main_all.h"
#include "services/settings/data_game.h"

namespace services {
namespace {

using testing::AdsWorld;
using testing::Fixture;

// Looks the singleton up again on each call, so a loop that builds a fresh world per case never
// holds on to the previous world's object. Call it after Boot.
MyAds& Ads() { return *MyAds::instance; }

TEST(MyAdsCatalogue, TheExampleGivesTwoRecordsTheDelaysAndHubGating) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    // Stored as 0 first, so the 1 expected below can only come from applying the catalogue.
    engine::Prefs::SetInt("isLockAllGame", 0);
    w.Boot();
    w.LoadCatalogue();
    ASSERT_EQ(Ads()._numberAds, 2);
    EXPECT_EQ(Ads().MyAdsClass[0]._dbName, "appOne");
    EXPECT_EQ(Ads().MyAdsClass[1]._Name, "App Two");
    EXPECT_EQ(AdsAll::firstDelayBetweenInterstitial, 62);
    EXPECT_EQ(AdsAll::delayBetweenInterstitial, 42);
    EXPECT_EQ(engine::Prefs::GetInt("isLockAllGame", 0), 1);
    EXPECT_FALSE(MainAll::_isActiveNatice);
    // Icons asked for at the larger size, both arrived.
    EXPECT_EQ(w.web().RequestCount("https://img.example/one=s256"), 1);
    EXPECT_EQ(w.web().RequestCount("https://img.example/one=s144"), 0);
    EXPECT_TRUE(Ads().HasIcon(0));
    EXPECT_TRUE(Ads().HasIcon(1));
    EXPECT_EQ(Ads().Icon(0)->pixelsPerUnit, 100.0f);
    EXPECT_EQ(w.Count("Myads", "CheckMyAds"), 0);  // nothing installed
}

TEST(MyAdsCatalogue, RecordsAreReadOnePerFrame) {
    AdsWorld w(Fixture("catalogue_all_installed.txt"));
    w.Boot();
    int firstFull = -1, framesWithRecords = 0;
    // The frame limit turns a load that never finishes into a failed check, with firstFull still
    // -1, instead of an endless loop.
    for (int frame = 0; frame < 20 && !Ads().IsFinishInitAdsFirstinit; ++frame) {
        w.Step();
        int read = 0;
        // A record counts as read once its _dbName is filled, so the count holds whether the
        // vector grows or is sized in advance.
        for (const auto& r : Ads().MyAdsClass)
            if (!r._dbName.empty()) ++read;
        // Counting starts at the first frame that shows a record, so the frames spent on the
        // download do not matter. If all three records were read in one frame, firstFull would be
        // 1.
        if (read > 0) ++framesWithRecords;
        if (read == 3 && firstFull < 0) firstFull = framesWithRecords;
    }
    EXPECT_EQ(firstFull, 3);  // 1, 2, then 3 records read over three frames
}

TEST(MyAdsCatalogue, InstalledApplicationsAreCheckedOncePerRecordAndLogged) {
    AdsWorld w(Fixture("catalogue_some_installed.txt"));
    // Of the three records only the middle one has its package installed, which gives {false,
    // true, false} below.
    engine::Packages::SetInstalled({"com.example.paint"});
    w.Boot();
    w.LoadCatalogue();
    EXPECT_EQ(Ads().isAppInstall, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(w.Count("Myads", "CheckMyAds", "OKpaint"), 1);
    // Without the parameter filter the count is still 1, so neither of the other two records was
    // logged.
    EXPECT_EQ(w.Count("Myads", "CheckMyAds"), 1);
}

TEST(MyAdsCatalogue, DamagedRecordsKeepTheirPlacesAndApplyNoRemoteSetting) {
    AdsWorld w(Fixture("catalogue_malformed.txt"));
    // A nonzero value makes a wrong read visible: if the record took this flag as its state,
    // _StateSave would be 1.
    engine::Prefs::SetInt("_isRate", 1);
    w.Boot();
    // Drops what Boot logged, so the '_isRate' count below covers the catalogue load alone.
    w.harness().ClearLogs();
    w.LoadCatalogue();
    ASSERT_EQ(Ads()._numberAds, 4);  // a trailing '*' keeps an empty last record
    EXPECT_EQ(Ads().MyAdsClass[1]._dbName, "short");
    // A record with too few fields leaves the rest empty and still occupies index 1, so the
    // records after it keep their numbers.
    EXPECT_EQ(Ads().MyAdsClass[1]._link, "");
    // "fifty" and a missing bonus set neither delay nor the hub gating.
    EXPECT_EQ(AdsAll::firstDelayBetweenInterstitial, 60);
    // 60 and 35 are the delays in force when the catalogue sets none; the sound example changes
    // them to 62 and 42.
    EXPECT_EQ(AdsAll::delayBetweenInterstitial, 35);
    // HasKey tells "never written" from "written as 0", which GetInt with a default of 0 could
    // not.
    EXPECT_FALSE(engine::Prefs::HasKey("isLockAllGame"));
    // The record keyed "_isRate" does not read the rate popup's flag as its state.
    EXPECT_EQ(Ads().MyAdsClass[2]._StateSave, 0);
    EXPECT_EQ(w.harness().LogCount("'_isRate'"), 1);
    EXPECT_EQ(Ads().MyAdsClass[2]._Name, "Key Thief");  // still shown
}

TEST(MyAdsCatalogue, ARecordKeyReadsItsStoredState) {
    AdsWorld w(Fixture("catalogue_example.txt"));
    // The preference name is the record's own _dbName. It is stored before loading because the
    // state is read while the records are built; record 0 has no stored key and stays at 0.
    engine::Prefs::SetInt("appTwo", 1);
    w.Boot();
    w.LoadCatalogue();
    EXPECT_EQ(Ads().MyAdsClass[0]._StateSave, 0);
    EXPECT_EQ(Ads().MyAdsClass[1]._StateSave, 1);
}

// Requests are counted at about 5 s and 115 s, where there is still one, and at 121 s, where there
// are two. That brackets the 120 s wait closely from both sides.
TEST(MyAdsCatalogue, AnEmptyOrFailedDownloadLeavesNoRecordsAndRetriesAfter120Seconds) {
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty" : "failed");
        AdsWorld w;
        // Only the empty case scripts a response; the failed case relies on a world built without
        // a catalogue having none to give.
        if (empty) {
            engine::ScriptedResponse r;
            r.body = Fixture("catalogue_empty.txt");
            w.web().Script(DataGame::url, r);
        }
        w.Boot();
        w.Advance(5);
        EXPECT_EQ(Ads()._numberAds, 0);
        EXPECT_EQ(w.web().RequestCount(DataGame::url), 1);
        w.Advance(110);
        EXPECT_EQ(w.web().RequestCount(DataGame::url), 1);
        w.Advance(6);
        EXPECT_EQ(w.web().RequestCount(DataGame::url), 2);
    }
}

TEST(MyAdsCatalogue, AServerErrorIsLoggedAndLeavesNoRecords) {
    AdsWorld w;
    engine::ScriptedResponse r;
    r.status = 404;
    w.web().Script(DataGame::url, r);
    w.Boot();
    w.Advance(1);
    EXPECT_EQ(Ads()._numberAds, 0);
    EXPECT_TRUE(w.harness().Logged("the catalogue could not be loaded"));
}

TEST(MyAdsCatalogue, ACatalogueOverItsBoundsIsRefusedBeforeParsing) {
    // The record carries its own leading '*', so a catalogue of any length is made by appending
    // copies.
    const std::string record = "*0,app,App,https://store.example/x,com.example.x,1,,Desc";
    std::string manyRecords;
    // The <= makes kMaxCatalogueRecords + 1 copies, one more than allowed; the loop at the end
    // uses < and stops exactly at the limit.
    for (size_t k = 0; k <= kMaxCatalogueRecords; ++k) manyRecords += record;
    struct Case {
        const char* name;
        std::string text;
        const char* log;
    };
    // Each text breaks the bound named by its log word. The separators fill only half the byte
    // limit, so they get past the size check and are stopped by the record count, and the long
    // name is a single character over.
    const Case cases[] = {
        {"too many bytes", std::string(kMaxCatalogueBytes + 1, 'x') + record, "bytes"},
        {"separators only", std::string(kMaxCatalogueBytes / 2, '*'), "records"},
        {"too many records", manyRecords, "records"},
        {"a field too long",
         "*0,app," + std::string(kMaxCatalogueFieldLength + 1, 'n') + ",link,pack,1,,d", "field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        engine::ScriptedResponse r;
        r.body = c.text;
        w.web().Script(DataGame::url, r);
        w.Boot();
        w.Advance(1);
        EXPECT_EQ(Ads()._numberAds, 0);
        EXPECT_TRUE(w.harness().Logged("the catalogue is refused"));
        EXPECT_TRUE(w.harness().Logged(c.log));
    }
    // At the bounds the catalogue is read.
    std::string full;
    for (size_t k = 0; k < kMaxCatalogueRecords; ++k) full += record;
    // Asks the bounds check directly, without a download: exactly the permitted number of records
    // raises no complaint.
    EXPECT_EQ(CatalogueOverBounds(full), "");
}

struct IconCase {
    const char* name;
    engine::ScriptedResponse response;
    const char* log;
};

TEST(MyAdsCatalogue, IconsThatAreNoImageOrTooLargeAreRefused) {
    engine::ScriptedResponse notImage;
    notImage.body = "<html>not an icon</html>";
    engine::ScriptedResponse tooManyBytes;
    // One byte over the cap. The expected log names the cap and not the image format, so size is
    // judged before decoding.
    tooManyBytes.bytes.assign(MyAds::kMaxIconBytes + 1, 0x89);
    // A valid PNG header claiming 4096 x 4096 pixels.
    engine::ScriptedResponse tooManyPixels;
    {
        // A real 1024 x 1024 PNG is written to the temp directory and read back, so the body is
        // well-formed and only its dimensions can get it refused.
        engine::Texture2D big(1024, 1024);
        std::string path = ::testing::TempDir() + "/big_icon.png";
        ASSERT_TRUE(big.SavePng(path));
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        // The variable is an int so that EOF stays distinct from a 0xFF byte, which image data may
        // contain.
        for (int c; (c = std::fgetc(f)) != EOF;)
            tooManyPixels.bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    engine::ScriptedResponse missing;
    missing.status = 500;
    const IconCase cases[] = {{"not an image", notImage, "not an image"},
                              {"too many bytes", tooManyBytes, "over the cap"},
                              {"too many pixels", tooManyPixels, "not an image"},
                              {"server error", missing, "could not be loaded"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w(Fixture("catalogue_example.txt"));
        // Replaces the response for record 0's icon only. Record 1 keeps its good icon, which
        // shows that one refused icon does not stop the next.
        w.web().Script("https://img.example/one=s256", c.response);
        w.Boot();
        w.LoadCatalogue();
        EXPECT_FALSE(Ads().HasIcon(0));
        EXPECT_TRUE(Ads().HasIcon(1));
        EXPECT_TRUE(w.harness().Logged(c.log));
        EXPECT_TRUE(Ads().isAppInstall__Check[0]);  // the install check still ran
    }
}

}  // namespace
}  // namespace services
