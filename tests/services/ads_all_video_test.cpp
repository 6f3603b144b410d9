/*
 * Follows a rewarded video from request to reward. RequestVideo is throttled, and ShowVideo plays
 * a loaded video or shows a toast and requests one. Watch or Skip ends the video, and its
 * callbacks are acted on over the following frames. MainAll::_indexGame decides who gets the
 * result: with 1 the running puzzle is told, and a negative value -N concerns the locked hub entry
 * N. It must therefore be set before the video ends.
 */
#include <gtest/gtest.h>

#include "ads_test_world.h"
#include "engine/prefs/prefs.h"
#include "games/blocklight/pelod_game_manager.h"
#include "services/ads/ads_admob.h"
#include "services/ads/ads_all.h"
#include "services/hub/main_all.h"
#include "services/toast/my_tip_view.h"

namespace services {
namespace {

using engine::AdKind;
using engine::RewardOrder;
using testing::AdsWorld;

// Counts requests sent, whether or not the SDK filled them.
int VideoLoads(AdsWorld& w) { return w.ads().CountCalls("Load", AdKind::RewardedVideo); }

// Searches each toast shown since the world was built, not just the current one. The text must
// match exactly.
bool Toasted(const std::string& text) {
    for (const auto& t : MyTipView::ShownTexts())
        if (t == text) return true;
    return false;
}

// Requests a video and lets the SDK fill it.
void LoadVideo(AdsWorld& w) {
    // Puts the throttle timer well past its limit, so that the request isn't swallowed when
    // another came shortly before.
    AdsAll::Instance->_timeRequestVideo = 100;
    AdsAll::Instance->RequestVideo();
    w.SettleAds();
    ASSERT_TRUE(AdsAll::Instance->CheckVideoAvailable());
}

// Brackets the throttle without naming its limit: 3 s after a request is too soon, 3 + 4.2 = 7.2 s
// is enough. The 10 s at time scale 0 add nothing, so a further 7.2 scaled seconds are waited
// before the third request.
TEST(AdsAllVideo, RequestsAreThrottledOnScaledTime) {
    AdsWorld w;
    w.Boot();
    AdsAll& ads = *AdsAll::Instance;
    ads.RequestVideo();  // the first of the run goes through at once
    EXPECT_EQ(VideoLoads(w), 1);
    w.Advance(3);
    ads.RequestVideo();
    EXPECT_EQ(VideoLoads(w), 1);
    w.Advance(4.2f);
    ads.RequestVideo();
    EXPECT_EQ(VideoLoads(w), 2);

    // At time scale 0 the throttle timer stands still.
    w.world().SetTimeScale(0);
    w.Advance(10);
    ads.RequestVideo();
    EXPECT_EQ(VideoLoads(w), 2);
    w.world().SetTimeScale(1);
    w.Advance(7.2f);
    ads.RequestVideo();
    EXPECT_EQ(VideoLoads(w), 3);
}

// A failed show is not silent: the player gets the toast, and a request goes out so that a later
// try may succeed.
TEST(AdsAllVideo, WithoutALoadedVideoTheToastShowsAndOneIsRequested) {
    AdsWorld w;
    w.ads().SetFill(AdKind::RewardedVideo, engine::AdFill::NoFill);
    w.Boot();
    AdsAll::Instance->ShowVideo();
    EXPECT_TRUE(Toasted("No Video available! Check Wifi"));
    EXPECT_EQ(VideoLoads(w), 1);
    EXPECT_FALSE(w.ads().IsShowingFullScreen());
}

TEST(AdsAllVideo, ARewardAppliesAtTheEndOfTheFrameOfItsCallback) {
    AdsWorld w;
    blocklight::Install();
    w.Boot();
    MainAll::_indexGame = 1;
    // The puzzle's manager must exist when the reward arrives, since its log lines are what the
    // test reads.
    w.world().CreateObject("Puzzle")->AddComponent<blocklight::PelodGameManager>();
    LoadVideo(w);
    // -1 means the reward flag was never seen. The first LateUpdate that ends with the flag set
    // stores the number of revives so far. Expecting 0 thus proves both that the flag was seen and
    // that no revive had happened yet.
    int seenInUpdate = -1;
    w.harness().OnPhase([&](engine::FramePhase phase, bool begin) {
        if (phase == engine::FramePhase::LateUpdate && !begin &&
            AdsAdmob::Instance->_isReceiveReward && seenInUpdate < 0)
            seenInUpdate = w.harness().LogCount("PelodGameManager: revive player");
    });
    AdsAll::Instance->ShowVideo();
    w.Step(2);
    w.ads().Watch();
    w.Step(4);
    EXPECT_EQ(seenInUpdate, 0);  // not yet during the frame's own logic
    EXPECT_EQ(w.harness().LogCount("PelodGameManager: revive player"), 1);
}

// One script for the fake SDK and the messages it must lead to, with the log prefix cut off.
struct OrderCase {
    const char* name;
    RewardOrder order;
    bool reward;
    std::vector<std::string> calls;  // what the puzzle is told, in order
};

TEST(AdsAllVideo, BothCallbackOrdersEndWithoutACrashAndANewRequest) {
    const OrderCase cases[] = {
        {"reward then closed", RewardOrder::RewardThenClosed, true, {"revive player"}},
        // The adapter decides "no reward" at the close; the late reward follows.
        {"closed then reward",
         RewardOrder::ClosedThenReward,
         true,
         {"game ended, won false", "revive player"}},
        {"closed without reward", RewardOrder::RewardThenClosed, false, {"game ended, won false"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        blocklight::Install();
        w.Boot();
        MainAll::_indexGame = 1;
        w.world().CreateObject("Puzzle")->AddComponent<blocklight::PelodGameManager>();
        LoadVideo(w);
        engine::RewardScript script;
        script.order = c.order;
        script.reward = c.reward;
        script.framesBetween = 2;
        w.ads().QueueRewardScript(script);
        // Taken after LoadVideo and before the show, so that the one extra load at the end can
        // only come from this video.
        int loads = VideoLoads(w);
        AdsAll::Instance->ShowVideo();
        w.Step(2);
        w.ads().Watch();
        // Leaves room for both callbacks, which the script sets two frames apart, and for the work
        // that follows them.
        w.Step(8);
        std::vector<std::string> told;
        // The prefix is 18 characters long, so substr(18) keeps just the message, such as "revive
        // player".
        for (const auto& r : w.harness().logs())
            if (r.message.rfind("PelodGameManager: ", 0) == 0) told.push_back(r.message.substr(18));
        EXPECT_EQ(told, c.calls);
        EXPECT_EQ(VideoLoads(w), loads + 1);  // the close asks for the next video
    }
}

TEST(AdsAllVideo, AVideoWatchedForALockedEntryUnlocksIt) {
    AdsWorld w;
    w.Boot();
    LoadVideo(w);
    auto* menu = w.world().CreateObject("Menu")->AddComponent<MainAll>();
    ASSERT_TRUE(MainAll::IsLockThisGame(6));
    // Entry 6 is locked, so the tap stores -6 and starts the loaded video instead of the game.
    // Without the video loaded beforehand no ad would open here.
    menu->PlayLudo();
    EXPECT_EQ(MainAll::_indexGame, -6);
    EXPECT_EQ(w.Count("Unlock", "ClickUnlock", "6"), 1);
    ASSERT_TRUE(w.ads().IsShowingFullScreen());

    w.Step(2);
    w.ads().Watch();
    w.Step(4);
    // Each character stands for one entry, counted from 0: position 6 is now 1, and so are 0 and
    // 1.
    EXPECT_EQ(engine::Prefs::GetString("unlockMini", ""), "1100001000000000000000000");
    EXPECT_FALSE(MainAll::IsLockThisGame(6));
    EXPECT_EQ(w.world().activeScene().name, "MainMenu");
    EXPECT_TRUE(Toasted("GAME UNLOCKED!"));
    EXPECT_EQ(w.Count("Unlock", "UNLOCK", "6"), 1);
    EXPECT_EQ(MainAll::_indexGame, -6);  // left until the next hub tap
}

// Sets -3 directly instead of tapping an entry. Skip ends the video without a reward, so entry 3
// stays locked and a toast asks the player to watch.
TEST(AdsAllVideo, AnUnlockVideoClosedEarlyKeepsTheEntryLocked) {
    AdsWorld w;
    w.Boot();
    LoadVideo(w);
    MainAll::_indexGame = -3;
    AdsAll::Instance->ShowVideo();
    w.Step(2);
    w.ads().Skip();
    w.Step(4);
    EXPECT_TRUE(Toasted("WATCH VDEO TO UNLOCKED!"));
    EXPECT_TRUE(MainAll::IsLockThisGame(3));
    EXPECT_EQ(w.Count("Unlock", "UNLOCK"), 0);
}

}  // namespace
}  // namespace services
