/*
 * Builds the world the ad tests share, from a scene written as JSON text and fakes for clock, ads
 * and web. The constructor resets global state, installs the systems, scripts the web answers and
 * registers the scenes, but loads none. Boot then loads the first scene, which leaves a gap for
 * tests to set fills and preferences. From there Step moves the wall clock and the frames
 * together, and Advance and LoadCatalogue are built on it.
 */
#include "ads_test_world.h"

#include <fstream>
#include <sstream>

#include "engine/ads/install.h"
#include "engine/analytics/analytics_system.h"
#include "engine/analytics/install.h"
#include "engine/net/install.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/install.h"
#include "services/ads/ads_all.h"
#include "services/hooks/race_reward_selector.h"
#include "services/house_ads/catalogue_parser.h"
#include "services/house_ads/my_ads.h"
#include "services/hub/main_all.h"
#include "services/install.h"
#include "services/settings/data_game.h"
#include "services/toast/my_tip_view.h"

namespace services::testing {
namespace {

// Binary mode keeps PNG bytes intact. A file that can't be opened yields an empty string, and
// AdsWorld treats an empty catalogue as none at all, so a mistyped fixture name looks like a
// failed download.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Image child first, text child second, as the slots expect.
std::string Slot(int id, const char* name) {
    // Takes three ids in a row: Slot(11) uses 11, 12 and 13. That is why the slots in FirstScene
    // start at 11, 14, 17 and 20.
    return engine::Concat(R"({"id": )", id, R"(, "name": ")", name, R"(", "children": [
        {"id": )",
                          id + 1, R"(, "name": "Icon", "components": [{"type": "Image"}]},
        {"id": )",
                          id + 2, R"(, "name": "Label", "components": [{"type": "Text"}]}]})");
}

// Takes two ids, for the entry and its launch child. Five entries starting at 31 end at id 40,
// clear of the objects from 50 on.
std::string ListEntry(int id, int index) {
    return engine::Concat(R"({"id": )", id, R"(, "name": "Entry)", index,
                          R"(", "children": [{"id": )", id + 1, R"(, "name": "Launch)", index,
                          R"("}]})");
}

std::string FirstScene() {
    // Fields point to objects by id, so an id and its "ref" must change together, and ids must
    // stay unique in the scene. The order of _WERE_APP_APPEAR gives the slot numbers, from 0 for
    // the top right to 3 for the banner. KeepAcrossScenes lets the services survive the change to
    // MainMenu after an unlock.
    return std::string(R"({"objects": [
  {"id": 1, "name": "Services", "components": [
    {"type": "KeepAcrossScenes"},
    {"type": "AdsAll"},
    {"type": "AdsAdmob"},
    {"type": "InterMyAds", "fields": {"_card": {"ref": 60}, "_iConGame": {"ref": 61, "component": "Image"},
      "_name": {"ref": 62, "component": "Text"}, "_des": {"ref": 63, "component": "Text"},
      "_BtClose": {"ref": 64, "component": "Text"}}},
    {"type": "RemoveAdsByInstallGame", "fields": {"_panel": {"ref": 70}, "_IconGame": {"ref": 71, "component": "Image"}}}],
   "children": [
    {"id": 2, "name": "Toast", "components": [{"type": "MyTipView", "fields": {"lblText": {"ref": 3, "component": "Text"}}}],
     "children": [{"id": 3, "name": "ToastText", "components": [{"type": "Text"}]}]},
    {"id": 4, "name": "RatePopup", "components": [{"type": "MyRate"}]},
    {"id": 10, "name": "HouseAds", "components": [{"type": "MyAds", "fields": {
        "_WERE_APP_APPEAR": [{"ref": 11}, {"ref": 14}, {"ref": 17}, {"ref": 20}],
        "_ListGame": {"ref": 30}, "ObjectVideoAds": {"ref": 50}, "_warning": {"ref": 51}}}],
     "children": [)") +
           Slot(11, "SlotTopRight") + "," + Slot(14, "SlotMiddleRight") + "," +
           Slot(17, "SlotMiddleMain") + "," + Slot(20, "SlotBanner") + R"(,
      {"id": 30, "name": "ListPanel", "children": [)" +
           ListEntry(31, 0) + "," + ListEntry(33, 1) + "," + ListEntry(35, 2) + "," +
           ListEntry(37, 3) + "," + ListEntry(39, 4) + R"(]},
      {"id": 50, "name": "VideoOffer", "children": [{"id": 52, "name": "AdsVideo"}]},
      {"id": 51, "name": "Warning", "active": false},
      {"id": 53, "name": "IconCloseMyAds"}]},
    {"id": 60, "name": "HouseCard", "children": [
      {"id": 61, "name": "CardIcon", "components": [{"type": "Image"}]},
      {"id": 62, "name": "CardName", "components": [{"type": "Text"}]},
      {"id": 63, "name": "CardDes", "components": [{"type": "Text"}]},
      {"id": 64, "name": "CardClose", "components": [{"type": "Text"}]}]},
    {"id": 70, "name": "RemovePanel", "children": [{"id": 71, "name": "RemoveIcon", "components": [{"type": "Image"}]}]}]}
]})";
}

}  // namespace

std::string Fixture(const std::string& name) {
    return ReadFile(std::string(PA_SOURCE_DIR) + "/tests/services/fixtures/" + name);
}

// Three files serve any number of records by turns: index 4 gives 4 % 3 = 1, paint_flow.png. The
// index must not be negative, because % keeps the sign and would lead outside the array.
std::vector<uint8_t> IconBytes(int index) {
    static const char* files[] = {"dino_dash.png", "paint_flow.png", "stack_tower.png"};
    std::string bytes =
        ReadFile(std::string(PA_SOURCE_DIR) + "/content/resources/house_ads/" + files[index % 3]);
    return {bytes.begin(), bytes.end()};
}

AdsWorld::AdsWorld(const std::string& catalogue, bool serveIcons) {
    engine::PlatformServices::ResetForTests();
    // A fixed start time makes runs repeatable. The clock is manual, so it moves only when a test
    // or Step moves it.
    engine::Clock::SetManual(engine::ToUnixMilliseconds({2024, 3, 30, 12, 0, 0, 0}));
    // Statics of the run start afresh for every world.
    AdsAll::firstDelayBetweenInterstitial = 60;
    AdsAll::delayBetweenInterstitial = 35;
    MainAll::_indexGame = 0;
    MainAll::_isActiveNatice = false;
    RaceRewardSelector::_indexVideoReward = 0;
    MyTipView::ClearShownTexts();

    engine::World& w = harness_.world();
    engine::InstallUi(w);
    engine::InstallAds(w);
    web_ = &engine::InstallFakeNet(w);
    engine::InstallAnalytics(w);
    // Looked up after InstallAds, which provides the network for this world. Both ads_ and web_
    // are borrowed pointers that this class doesn't delete.
    ads_ = engine::FakeAdNetwork::Of(&w);
    services::Install(w);
    DataGame::testAds = false;
    // Set before the script is registered below, so that the answer is filed under the address the
    // services will ask for.
    DataGame::url = "https://ads.example/catalogue.txt";

    if (!catalogue.empty()) {
        engine::ScriptedResponse r;
        r.body = catalogue;
        web_->Script(DataGame::url, r);
        if (serveIcons) ServeIcons(catalogue);
    }
    harness_.AddScene("First", FirstScene());
    // A single object is enough, as the tests here only check that this scene becomes active.
    harness_.AddScene("MainMenu", R"({"objects": [{"id": 1, "name": "Hub"}]})");
}

// Leaves no platform state to the next test. The body runs before the members are destroyed, so
// the reset comes before the harness and its world go away.
AdsWorld::~AdsWorld() { engine::PlatformServices::ResetForTests(); }

void AdsWorld::ServeIcons(const std::string& catalogue) {
    // Uses the services' own splitter and parser, so the scripted addresses are those the game
    // will request.
    std::vector<std::string> parts = SplitCatalogueRecords(catalogue);
    for (size_t i = 0; i < parts.size(); ++i) {
        ClassMyAds record = ParseCatalogueRecord(parts[i], static_cast<int>(i));
        // A record without an image is passed over but keeps its number: if record 0 has none,
        // record 1 still gets the second icon.
        if (record._LinkImage.empty()) continue;
        engine::ScriptedResponse r;
        r.bytes = IconBytes(static_cast<int>(i));
        web_->Script(record._LinkImage, r);
    }
}

// A const method can hand out the world's address because harness_ is mutable.
const engine::AnalyticsRecorder& AdsWorld::events() const {
    return engine::AnalyticsSystem::Of(&harness_.world())->recorder();
}

int AdsWorld::Count(const std::string& name, const std::string& parameter,
                    const std::string& value) const {
    return static_cast<int>(events().Find(name, parameter, value).size());
}

engine::GameObject* AdsWorld::Find(const std::string& name) const {
    engine::GameObject* found = nullptr;
    harness_.world().ForEachObject(
        [&](engine::GameObject* o) {
            // Returning true goes on to the next object and false stops, so the first match wins.
            // Without a match the result is nullptr.
            if (o->name() != name) return true;
            found = o;
            return false;
        },
        true);
    return found;
}

void AdsWorld::Boot() {
    harness_.LoadScene("First");
    Step();
}

void AdsWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The wall clock follows the frames, fractions of a millisecond kept.
        wallMs_ += harness_.dt * 1000.0;
        int64_t whole = static_cast<int64_t>(wallMs_);
        wallMs_ -= static_cast<double>(whole);
        // The clock moves before the frame runs, so the frame's code sees the time at its end.
        engine::Clock::AdvanceMilliseconds(whole);
        harness_.Step();
    }
}

void AdsWorld::Advance(float seconds) {
    // Rounds to the nearest frame and runs at least one, so even Advance(0) steps the world. Waits
    // are therefore exact only to about half a frame.
    int frames = static_cast<int>(seconds / harness_.dt + 0.5f);
    Step(frames < 1 ? 1 : frames);
}

void AdsWorld::LoadCatalogue() {
    // The load waits a frame, the text a poll, then one record a frame and
    // an icon download and install check for each.
    MyAds* ads = MyAds::GetInstance();
    // The cap ends the wait without failing it. With no catalogue served the loop may run out and
    // the test simply goes on, so callers must check what they need. Without a MyAds object only
    // the four frames below run.
    for (int i = 0; i < 200 && ads && !ads->IsFinishInitAdsFirstinit; ++i) Step();
    Step(4);
}

}  // namespace services::testing
