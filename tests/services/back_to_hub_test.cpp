// The way back from a mini-game: settings in the tap frame, the left game's
// clean-up at its end, the loading scene at the end of the next frame, and
// the loading scene's wait for a touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics.h"
#include "engine/platform/application.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ads/fake_ad_network.h"
#include "engine/platform/clock.h"
#include "engine/prefs/prefs.h"
#include "services/ads/ads_all.h"
#include "services/house_ads/my_ads.h"
#include "services/hooks/game_hooks.h"
#include "services/hub/main_all.h"
#include "services/settings/data_game.h"
#include "tests/services/hub_fixture.h"

namespace services::testing {
namespace {

// Puts a game's changed settings in place and checks what the way back restores. It adds no scene
// of its own; tests load one through EnterGame.
class BackToHub : public HubFixture {
  protected:
    ~BackToHub() override {
        // The hooks are shared by the whole process, and a test stores lambdas in them that refer
        // to its local counters. Left in place, they would refer to variables that no longer
        // exist.
        GameHooks::raceReset() = nullptr;
        GameHooks::linesSettingsReset() = nullptr;
    }
    // A mini-game scene that changed every shared setting on the way in.
    void EnterGame(const std::string& scene, int index) {
        // The scene is loaded first and the settings are changed after it. A failed load returns
        // from this helper alone, and the calling test carries on.
        ASSERT_TRUE(harness.LoadScene(scene));
        MainAll::_indexGame = index;
        // Each value from here on differs from the one SettingsRestored expects, so a setting that
        // the way back forgets makes that check fail.
        world().SetFixedDeltaTime(0.005f);
        engine::Physics2D::set_gravity({0, -30});
        engine::Physics::set_gravity({0, -98.1f, 0});
        engine::Physics2D::IgnoreLayerCollision(0, 0, true);
        world().input().multiTouchEnabled = false;
        world().SetTimeScale(0);
        harness.Step();
    }
    // An object kept across scenes doesn't vanish with the game's scene, so if it is gone later,
    // the clean-up removed it.
    void Keep(const char* name) { world().KeepAcrossScenes(world().CreateObject(name)); }
    bool SettingsRestored() {
        // Exact comparison of floats works here because the values are assigned as constants and
        // not computed.
        return world().time().fixedDeltaTime == 0.02f && engine::Physics2D::gravity().y == -9.81f &&
               engine::Physics::gravity().y == -9.81f &&
               !engine::Physics2D::GetIgnoreLayerCollision(0, 0) &&
               world().input().multiTouchEnabled && world().time().timeScale == 1;
    }
};

TEST_F(BackToHub, SettingsInTheTapFrameCleanUpAtItsEndLoadAtTheEndOfTheNext) {
    EnterGame("_GameScene", MainAll::_PlayTavrelBall);
    // The game scene carries "_DataManager" and "_GameConfig" itself.
    Keep("PlayerAccount");

    // What the tap frame looks like in its Update and after its end.
    std::vector<std::string> seen;
    // Records the state as each Update begins. The first entry is the frame where the finger goes
    // down, with nothing changed yet. The second is the tap frame: the tap is handled before
    // Update, so the settings are already back, while _DataManager is still there until the frame
    // ends.
    harness.OnPhase([&](engine::FramePhase phase, bool begin) {
        if (phase == engine::FramePhase::Update && begin)
            seen.push_back(std::string(SettingsRestored() ? "restored" : "changed") +
                           (world().Find("_DataManager") ? " data" : " gone"));
    });
    engine::GameObject* back = world().Find("Back");
    ASSERT_NE(back, nullptr);
    Tap("Back");  // down frame, then the tap frame
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "changed data");
    EXPECT_EQ(seen[1], "restored data");
    EXPECT_EQ(world().Find("_DataManager"), nullptr);
    EXPECT_EQ(world().Find("_GameConfig"), nullptr);
    EXPECT_NE(world().Find("PlayerAccount"), nullptr);  // the account stays
    EXPECT_EQ(Scene(), "_GameScene");

    // One more frame separates the clean-up from the scene change, so the loading scene starts
    // with the game's objects already gone.
    harness.Step();
    EXPECT_EQ(Scene(), "LoadingBackMM");
}

TEST_F(BackToHub, EachGameIndexCleansUpOnlyItsOwnGame) {
    struct Case {
        int index;
        int raceResets, linesResets;
        bool mazeGone, linesGone;
    };
    // Index 0 resets the race, 2 removes _DataManager, and 5 resets the lines settings and removes
    // SettingsController. The last three rows, among them a negative index and one far out of
    // range, must touch neither the hooks nor the kept objects.
    const std::vector<Case> cases = {
        {0, 1, 0, false, false}, {2, 0, 0, true, false},   {5, 0, 1, false, true},
        {3, 0, 0, false, false}, {-4, 0, 0, false, false}, {911, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        int race = 0, lines = 0;
        // Set again in every round, because the counters are new variables each time and the old
        // lambdas refer to those of the round before.
        GameHooks::raceReset() = [&] { ++race; };
        GameHooks::linesSettingsReset() = [&] { ++lines; };
        EnterGame("Game", c.index);
        // Both objects are present in every case, so the test also catches a clean-up that removes
        // another game's object.
        Keep("_DataManager");
        Keep("SettingsController");
        // Calls the method by name instead of tapping, so a single Step covers the rest of that
        // frame and its end.
        world().CallMethod(world().Find("Hub")->GetComponent<MainAll>(), "BackMM");
        harness.Step();
        EXPECT_EQ(race, c.raceResets);
        EXPECT_EQ(lines, c.linesResets);
        EXPECT_EQ(world().Find("_DataManager") == nullptr, c.mazeGone);
        EXPECT_EQ(world().Find("SettingsController") == nullptr, c.linesGone);
        harness.Step();
        EXPECT_EQ(Scene(), "LoadingBackMM");
        EXPECT_TRUE(SettingsRestored());
        // What a case rightly left alone survives the scene change too. It is destroyed at once,
        // or the next round would hold two objects of the same name and a lookup could find the
        // old one.
        for (const char* name : {"_DataManager", "SettingsController"})
            if (engine::GameObject* o = world().Find(name)) engine::DestroyImmediate(o);
    }
}

// EnterGame leaves the time scale at 0, and the loading scene waits 3 s of scaled time. Had the
// way back not restored the scale to 1, the 3.2 s below would count for nothing and the touch
// would be ignored.
TEST_F(BackToHub, ALeftOverZeroTimeScaleDoesNotStallTheLoadingScreen) {
    EnterGame("menu", MainAll::_PlayQuintor);
    Tap("Back");
    harness.Step();
    ASSERT_EQ(Scene(), "LoadingBackMM");
    harness.StepSeconds(3.2f);
    Tap("TouchArea");
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(BackToHub, LoadingScreenIgnoresATouchBefore3sAndAcceptsOneAfter) {
    ASSERT_TRUE(harness.LoadScene("LoadingBackMM"));
    harness.Step();
    auto* status = world().Find("Status")->GetComponent<engine::Text>();
    auto* slider = world().Find("LoadingSlider")->GetComponent<engine::Slider>();
    EXPECT_EQ(status->text(), "LOADING...");

    harness.StepSeconds(1.5f);
    // Half of the 3 s wait gives 0.5. The tolerance covers the odd frame before and after.
    EXPECT_NEAR(slider->value(), 0.5f, 0.02f);
    harness.StepSeconds(0.5f);
    Tap("TouchArea");  // at about 2 s
    EXPECT_EQ(Scene(), "LoadingBackMM");

    // 1.5 + 0.5 + 1.0 s make 3 s, and the frames used by the first Step and the tap carry the wait
    // past the limit. The early touch isn't remembered: a new one is needed.
    harness.StepSeconds(1.0f);
    EXPECT_EQ(status->text(), "TOUCH TO CONTINUE!");
    EXPECT_FALSE(slider->gameObject()->activeSelf());
    Tap("TouchArea");
    EXPECT_EQ(Scene(), "MainMenu");
}

// Four real seconds at scale 0 don't open the way, though they exceed the 3 s. The rate button
// doesn't depend on the wait: it opens the store page and leaves the scene as it is.
TEST_F(BackToHub, LoadingScreenWaitsOnScaledTimeAndItsRateButtonOpensTheStore) {
    ASSERT_TRUE(harness.LoadScene("LoadingBackMM"));
    world().SetTimeScale(0);
    harness.StepSeconds(4);
    Tap("TouchArea");
    EXPECT_EQ(Scene(), "LoadingBackMM");
    world().SetTimeScale(1);
    Tap("RateButton");
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedUrls()[0], DataGame::StorePage());
    EXPECT_EQ(Scene(), "LoadingBackMM");
}

// With the service object of the first scene: the house-ad slots and the ad
// facade that the way back calls.
class BackToHubWithServices : public BackToHub {
  protected:
    // Goes through the real start so that the service object exists. The preference is written
    // before Logo loads, and both instances are checked because the helpers below use them without
    // a null test.
    void BootToHub() {
        engine::Prefs::SetInt("FIRSTTIMETOPLAYZZZ", 0);
        ASSERT_TRUE(harness.LoadScene("Logo"));
        harness.StepSeconds(7.0f);
        ASSERT_EQ(Scene(), "MainMenu");
        ASSERT_NE(MyAds::instance.Get(), nullptr);
        ASSERT_NE(AdsAll::Instance.Get(), nullptr);
    }
    // Reads the slot's own active flag. The number must be a valid index into _WERE_APP_APPEAR.
    bool SlotShown(int slot) {
        return MyAds::instance->_WERE_APP_APPEAR[static_cast<size_t>(slot)]->activeSelf();
    }
    engine::FakeAdNetwork& Ads() { return *engine::FakeAdNetwork::Of(&world()); }
};

TEST_F(BackToHubWithServices, TheBackTapShowsSlotOneThenTheLoadingSceneHidesTheSlotsAndAsksForAVideo) {
    BootToHub();
    EnterGame("_GameScene", MainAll::_PlayTavrelBall);
    // The slots are hidden so that one showing later was shown by the tap, and the throttle timer
    // is raised so that the loading scene's request isn't swallowed. ClearCalls removes the loads
    // made on the way here.
    MyAds::instance->HideAll();
    AdsAll::Instance->_timeRequestVideo = 100;
    Ads().ClearCalls();
    Tap("Back");
    EXPECT_TRUE(SlotShown(MyAds::_SHOW_MIDLE_RIGHT));
    // The tap itself must not request a video. The count goes from 0 to 1 only once the loading
    // scene is in.
    EXPECT_EQ(Ads().CountCalls("Load", engine::AdKind::RewardedVideo), 0);
    harness.Step();
    ASSERT_EQ(Scene(), "LoadingBackMM");
    for (int slot : {MyAds::_SHOW_TOP_RIGHT, MyAds::_SHOW_MIDLE_RIGHT, MyAds::_SHOW_MIDLE_MAIN})
        EXPECT_FALSE(SlotShown(slot)) << slot;
    EXPECT_EQ(Ads().CountCalls("Load", engine::AdKind::RewardedVideo), 1);
}

TEST_F(BackToHubWithServices, TheLoadingScreensTouchOffersAnInterstitialAndShowsSlotTwo) {
    BootToHub();
    ASSERT_TRUE(harness.LoadScene("LoadingBackMM"));
    harness.StepSeconds(3.5f);
    // Hidden after the wait, so that slot two can only have been shown by the touch.
    MyAds::instance->HideAll();
    engine::Clock::AdvanceSeconds(1000);  // past the pacing delay
    // The start may already have used some slots, so the test compares with this value and not
    // with a fixed number. The counter rises for due slots alone, which is why the clock is moved
    // first.
    const int offered = AdsAll::Instance->_countToShowMyAds;
    Tap("TouchArea");
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_TRUE(SlotShown(MyAds::_SHOW_MIDLE_MAIN));
    EXPECT_EQ(AdsAll::Instance->_countToShowMyAds, offered + 1);
}

}  // namespace
}  // namespace services::testing
