// The hub scene: every entry's index, event and scene; locks and overlays;
// the small buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics.h"
#include "engine/platform/application.h"
#include "engine/prefs/prefs.h"
#include "services/house_ads/my_ads.h"
#include "services/hub/check_unlock_mini_game.h"
#include "services/hub/main_all.h"
#include "services/hub/unlock_string.h"
#include "services/settings/data_game.h"
#include "tests/services/hub_fixture.h"

namespace services::testing {
namespace {

// The inherited TearDown also checks that each preference key left in the store is accepted by
// IsSystemOwnedKey, so a new key written by these tests or by the hub must be registered there.
class HubEntries : public HubFixture {
  protected:
    // A failed ASSERT here leaves only this helper, not the calling test. The extra frame lets the
    // loaded scene run once before a tap.
    void OpenHub() {
        ASSERT_TRUE(harness.LoadScene("MainMenu"));
        harness.Step();
    }
};

struct EntryCase {
    const char* button;
    int index;
    const char* event;  // nullptr: no "Game" event
    const char* scene;
};

// Indices 0 to 6 are the entries the lock gate covers; the larger ones are left out of the lock
// tests below. The index identifies an entry, as scenes and events can repeat: 110 and 911 both
// open Grap1Scene, and 0 and 13 both log PlayMordavi.
const std::vector<EntryCase> kEntries = {
    {"PlayMordavi", 0, "PlayMordavi", "GamePlayScene"},
    {"PlaySTPelodring", 1, "Pelodring", "PreloaderScene"},
    {"PlayTavrilBallp", 2, "PlayTavrilBallp", "_GameScene"},
    {"PlaySnake", 3, "PlaySnake", "scene_Corrilo"},
    {"PlaySolite", 4, "PlaySolite", "OneSceneOnly"},
    {"PlayQuintor", 5, "PlayQuintor", "menu"},
    {"PlayLudo", 6, "Ludo", "LudoMENU"},
    {"PlayPalvoro", 13, "PlayMordavi", "Game"},
    {"PlayFennowt", 110, nullptr, "Grap1Scene"},
    {"PlayGarrimo", 111, nullptr, "Scene"},
    {"PlayHollisk", 311, nullptr, "GameMain"},
    {"PlayJastren", 411, nullptr, "Jastrelo"},
    {"PlayBootle", 711, "PlayBootle", "SampleScene"},
    {"PlaySTACK", 811, nullptr, "MainStack"},
    {"PlayKelvarn", 911, nullptr, "Grap1Scene"},
    {"PlayBallMaze", 2111, nullptr, "BallMaze"},
};

TEST_F(HubEntries, EveryOpenEntrySetsItsIndexLogsItsEventAndOpensItsScene) {
    MainAll::Set_isLockAllGame(false);
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.button);
        // Cleared for each row because the check below expects exactly one "Game" event, and
        // earlier taps would add to the count.
        analytics().Clear();
        OpenHub();
        Tap(c.button);
        EXPECT_EQ(MainAll::_indexGame, c.index);
        EXPECT_EQ(Scene(), c.scene);
        auto games = analytics().Find("Game");
        if (c.event) {
            ASSERT_EQ(games.size(), 1u);
            EXPECT_EQ(games[0].parameter, c.event);
            EXPECT_EQ(games[0].value, "Click");
        } else {
            EXPECT_TRUE(games.empty());
        }
        EXPECT_FALSE(analytics().Contains("Unlock"));
    }
}

TEST_F(HubEntries, EntriesChangeThePhysicsTheirScenesNeedBeforeLoading) {
    MainAll::Set_isLockAllGame(false);
    OpenHub();
    // The starting state is asserted first; otherwise a setting that was already on would make the
    // check after the tap pass without the entry having done anything.
    ASSERT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(0, 0));
    Tap("PlaySTPelodring");
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(0, 0));

    OpenHub();
    Tap("PlayHollisk");
    // The step of 0.005 s means 200 physics steps per second, and the gravity is ten times the
    // usual 9.81.
    EXPECT_FLOAT_EQ(world().time().fixedDeltaTime, 0.005f);
    EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -98.1f);
}

TEST_F(HubEntries, FreshInstallOpensEntriesZeroAndOneAndAsksAVideoForTheRest) {
    OpenHub();
    for (const EntryCase& c : kEntries) {
        if (c.index > 6) continue;
        SCOPED_TRACE(c.button);
        analytics().Clear();
        OpenHub();
        Tap(c.button);
        if (c.index <= 1) {
            EXPECT_EQ(Scene(), c.scene);
            EXPECT_EQ(MainAll::_indexGame, c.index);
        } else {
            EXPECT_EQ(Scene(), "MainMenu");
            // A locked entry stores its index negated, which marks it as asked for but not opened:
            // tapping entry 6 gives -6. Zero could not be marked this way, but entry 0 is open
            // from the start.
            EXPECT_EQ(MainAll::_indexGame, -c.index);
            EXPECT_TRUE(Logged("Unlock", "ClickUnlock", std::to_string(c.index)));
            EXPECT_FALSE(analytics().Contains("Game"));
        }
    }
}

struct OverlayCase {
    const char* name;
    int gating;                // -1: key absent
    const char* unlock;        // nullptr: key absent
    std::vector<bool> locked;  // entries 0 to 6
};

// Two preferences decide a lock: the gate switch, on when absent, and one character per entry in
// the unlock string. With the gate off the string is ignored, so "0000000" still locks nothing.
// The short string "1" leaves entry 1 open because the missing characters come from the default.
TEST_F(HubEntries, OverlaysFollowTheGateAndTheUnlockString) {
    const std::vector<OverlayCase> cases = {
        {"fresh install", -1, nullptr, {false, false, true, true, true, true, true}},
        {"gating on", 1, "1100001", {false, false, true, true, true, true, false}},
        {"gating off", 0, "0000000", {false, false, false, false, false, false, false}},
        {"short stored string", 1, "1", {false, false, true, true, true, true, true}},
        {"all open",
         1,
         "1111111111111111111111111",
         {false, false, false, false, false, false, false}},
    };
    const char* gated[] = {"PlayMordavi", "PlaySTPelodring", "PlayTavrilBallp", "PlaySnake",
                           "PlaySolite",  "PlayQuintor",     "PlayLudo"};
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing all keys is what makes "key absent" true for a row; values from the previous
        // row would otherwise remain. The new values must be in place before the hub loads, since
        // the overlays are set up then.
        engine::Prefs::DeleteAll();
        if (c.gating >= 0) engine::Prefs::SetInt("isLockAllGame", c.gating);
        if (c.unlock) engine::Prefs::SetString(kUnlockMiniKey, c.unlock);
        OpenHub();
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(OverlayShown(gated[i]), c.locked[i]) << gated[i];
            // The overlay and the lock query are checked against the same expectation, so what the
            // player sees cannot drift from what a tap does.
            EXPECT_EQ(MainAll::IsLockThisGame(i), c.locked[i]) << i;
        }
    }
}

// Reading "11" yields the full 25-character default, so position 6 exists when WithUnlocked sets
// it. Working on the raw two characters would put that position past the end. The padded result is
// what gets stored.
TEST_F(HubEntries, AShortStoredUnlockStringIsPaddedBeforeAnUnlockIsWritten) {
    engine::Prefs::SetString(kUnlockMiniKey, "11");
    EXPECT_EQ(CheckUnlockMiniGame::_IsUnlockMiniGame(), kDefaultUnlockMini);
    CheckUnlockMiniGame::Set_IsUnlockMiniGame(
        WithUnlocked(CheckUnlockMiniGame::_IsUnlockMiniGame(), 6));
    EXPECT_EQ(engine::Prefs::GetString(kUnlockMiniKey), "1100001000000000000000000");
    EXPECT_FALSE(MainAll::IsLockThisGame(6));
    EXPECT_TRUE(MainAll::IsLockThisGame(5));
}

TEST_F(HubEntries, AnEntryUnlockedByItsCharacterOpensItsScene) {
    engine::Prefs::SetString(kUnlockMiniKey, "1100001000000000000000000");
    OpenHub();
    EXPECT_FALSE(OverlayShown("PlayLudo"));
    Tap("PlayLudo");
    EXPECT_EQ(Scene(), "LudoMENU");
    EXPECT_TRUE(Logged("Game", "Ludo", "Click"));
}

// Overlays are found as child 1, which is why the other objects have a Label first. Object One has
// no children, so it gets a warning and the loop must go on. Zero's lock is hidden and Find no
// longer returns it; Two's lock is still found, as its entry is locked by default.
TEST_F(HubEntries, EntriesWithoutAnOverlayChildAreSkippedWithAWarning) {
    harness.AddScene("Bare", R"({"objects": [
      {"id": 1, "name": "Hub", "components": [{"type": "CheckUnlockMiniGame",
         "fields": {"_MiniGame": [{"ref": 2}, {"ref": 3}, {"ref": 4}]}}]},
      {"id": 2, "name": "Zero", "children": [{"name": "Label"}, {"name": "Lock"}]},
      {"id": 3, "name": "One"},
      {"id": 4, "name": "Two", "children": [{"name": "Label"}, {"name": "Lock"}]}]})");
    ASSERT_TRUE(harness.LoadScene("Bare"));
    harness.Step();
    EXPECT_TRUE(harness.Logged("Hub entry 1 has no lock overlay"));
    EXPECT_FALSE(world().Find("Zero/Lock"));
    EXPECT_TRUE(world().Find("Two/Lock"));
}

TEST_F(HubEntries, EntriesHideTheHouseAdSlotsOrShowTheirSlotAFrameLater) {
    struct Case {
        const char* button;
        std::vector<bool> shown;  // slots 0 to 2 after the load; higher slots are left as they were
    };
    const std::vector<Case> cases = {
        {"PlayHollisk", {true, false, true}},   {"PlayJastren", {false, true, true}},
        {"PlayBootle", {true, false, true}},    {"PlaySTACK", {true, false, true}},
        {"PlayPalvoro", {false, false, false}}, {"PlayMordavi", {false, false, false}},
    };
    MainAll::Set_isLockAllGame(false);
    ASSERT_TRUE(harness.LoadScene("Logo"));  // the service object with the slots
    // Runs past the logo's six seconds, so the service object has moved into the hub and
    // MyAds::instance can be used.
    harness.StepSeconds(6.2f);
    const char* slots[] = {"SlotTopRight", "SlotMiddleRight", "SlotMiddleMain"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OpenHub();
        // Puts the middle main slot on screen before each tap, so that a false for slot 2 proves
        // the entry hid it.
        MyAds::instance->Show(MyAds::_SHOW_MIDLE_MAIN);  // as on the way into the hub
        Tap(c.button);
        // A slot is shown one frame after the scene load, so checking straight after the tap would
        // be too early.
        harness.Step();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(world().Find(slots[i]) != nullptr, c.shown[i]) << slots[i];
    }
}

TEST_F(HubEntries, SmallButtonsOpenTheConfiguredAddresses) {
    OpenHub();
    Tap("RateButton");
    Tap("SocialButton");
    Tap("PrivacyButton");
    const auto& urls = engine::Application::OpenedUrls();
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0], DataGame::storeAppDetails + DataGame::applicationId);
    EXPECT_EQ(urls[1], DataGame::socialPage);
    EXPECT_EQ(urls[2], DataGame::privacyPolicy);
    // The first address is built by joining two settings and would still compare equal with an
    // empty id, so the id is checked separately.
    EXPECT_FALSE(DataGame::applicationId.empty());
    EXPECT_TRUE(Logged("Rating", "MM", "MainMM"));
}

}  // namespace
}  // namespace services::testing
