/*
 * Drives the ad classes against a fake network that the tests script, with a harness advancing the
 * frames. A load or show only starts something; its callbacks arrive in later steps, so the tests
 * call, step, then compare the recorded event names in order. Watch, Skip and Close play the part
 * of the user. Fill, latency and reward scripts are set on the network before the load or show
 * they should affect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ads/ads_sdk.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/fake_ad_network.h"
#include "engine/ads/install.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/native_ad_loader.h"
#include "engine/ads/rewarded_video_ad.h"
#include "engine/ads/test_ad_overlay.h"
#include "engine/core/world.h"
#include "engine/testing/harness.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Records the rewarded video's callbacks in arrival order, with the frames of the reward and the
// close. The video is reached through a shared instance, while interstitials, banners and native
// loaders are made by the tests that need them.
class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The ads must be installed before the network is looked up in the world and the handlers
        // are added.
        InstallAds(h.world());
        network = FakeAdNetwork::Of(&h.world());
        // The first number is a wait in frames, the second in seconds; a load therefore finishes
        // on the second step.
        network->SetLatency({2, 0.0f});
        RewardedVideoAd& v = RewardedVideoAd::Instance();
        // Every callback notes its name and the phase it arrived in.
        auto note = [this](std::string what) {
            return [this, what] {
                events.push_back(what);
                if (h.world().phase() != FramePhase::Platform) offPhase = true;
            };
        };
        v.OnAdLoaded.Add(note("Loaded"));
        v.OnAdFailedToLoad.Add([this](const std::string& e) { events.push_back("Failed:" + e); });
        v.OnAdOpening.Add(note("Opened"));
        v.OnAdStarted.Add(note("Started"));
        v.OnAdRewarded.Add([this](const Reward&) {
            events.push_back("Rewarded");
            rewardFrame = h.world().time().frameCount;
        });
        v.OnAdClosed.Add([this] {
            events.push_back("Closed");
            closedFrame = h.world().time().frameCount;
            // Asks during the callback itself, since a handler may want to start the next load at
            // that moment.
            loadedAtClose = RewardedVideoAd::Instance().IsLoaded();
        });
    }
    RewardedVideoAd& video() { return RewardedVideoAd::Instance(); }
    // Brings the video to the loaded state and drops the events so far, so a test sees only what
    // its show causes. The two steps match the latency from SetUp, so tests that change it for
    // this unit cannot rely on this helper.
    void LoadVideo() {
        video().LoadAd(AdRequest{}, "video-unit");
        h.Step(2);
        ASSERT_TRUE(video().IsLoaded());
        events.clear();
    }
    engine::testing::Harness h;
    FakeAdNetwork* network = nullptr;
    std::vector<std::string> events;
    bool offPhase = false;
    int64_t rewardFrame = -1, closedFrame = -1;
    // Starts as true, so the check for false also fails if Closed never arrives.
    bool loadedAtClose = true;
};

TEST_F(AdsTest, IsLoadedHoldsOnlyBetweenLoadedAndShow) {
    video().LoadAd(AdRequest{}, "video-unit");
    EXPECT_FALSE(video().IsLoaded());
    h.Step();
    EXPECT_FALSE(video().IsLoaded());  // latency of two frames
    h.Step();
    EXPECT_TRUE(video().IsLoaded());
    EXPECT_THAT(events, ElementsAre("Loaded"));
    video().Show();
    // The loaded state ends with the call to Show, before any callback has come.
    EXPECT_FALSE(video().IsLoaded());
    h.Step();
    EXPECT_THAT(events, ElementsAre("Loaded", "Opened", "Started"));
    EXPECT_TRUE(network->IsShowingFullScreen());
    network->Watch();
    h.Step();
    EXPECT_THAT(events, ElementsAre("Loaded", "Opened", "Started", "Rewarded", "Closed"));
    EXPECT_FALSE(loadedAtClose);
    EXPECT_FALSE(offPhase);  // every callback came at the platform step
}

// A show without a loaded ad is still noted in the call log, which is why the count is 1 although
// nothing opens.
TEST_F(AdsTest, ShowWithNothingLoadedDoesNothing) {
    video().Show();
    network->Watch();
    h.Step(5);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(network->IsShowingFullScreen());
    EXPECT_EQ(network->CountCalls("Show", AdKind::RewardedVideo), 1);
}

TEST_F(AdsTest, EachShowGivesOneOpenedOneClosedAndAtMostOneReward) {
    LoadVideo();
    video().Show();
    h.Step();
    network->Watch();
    network->Watch();  // a second watch or close of the same show changes nothing
    network->Close();
    h.Step(3);
    EXPECT_THAT(events, ElementsAre("Opened", "Started", "Rewarded", "Closed"));

    events.clear();
    LoadVideo();
    video().Show();
    // Called in the same frame as Show, yet Opened and Started still come before Closed.
    network->Skip();  // closed before its end: no reward
    h.Step(3);
    EXPECT_THAT(events, ElementsAre("Opened", "Started", "Closed"));
}

// Runs both orders of reward and close, together and some frames apart. closedMinusReward is the
// close frame minus the reward frame, so it is negative when the reward comes last: closed first
// with 2 frames between gives -2.
TEST_F(AdsTest, RewardOrdersAndTheFramesBetweenThem) {
    struct Case {
        RewardOrder order;
        int framesBetween;
        std::vector<std::string> expected;
        int closedMinusReward;
    } cases[] = {
        {RewardOrder::RewardThenClosed, 0, {"Rewarded", "Closed"}, 0},
        {RewardOrder::RewardThenClosed, 3, {"Rewarded", "Closed"}, 3},
        {RewardOrder::ClosedThenReward, 0, {"Closed", "Rewarded"}, 0},
        {RewardOrder::ClosedThenReward, 2, {"Closed", "Rewarded"}, -2},
    };
    for (const Case& c : cases) {
        LoadVideo();
        RewardScript script;
        script.order = c.order;
        script.framesBetween = c.framesBetween;
        // The script must be queued before Show, and it applies to one show only.
        network->QueueRewardScript(script);
        video().Show();
        h.Step();
        // Drops Opened and Started, leaving only the events that end the show.
        events.clear();
        network->Watch();
        // Six steps are enough for the longest gap in the table, 3 frames.
        h.Step(6);
        EXPECT_EQ(events, c.expected) << c.framesBetween;
        EXPECT_EQ(closedFrame - rewardFrame, c.closedMinusReward) << c.framesBetween;
    }
}

TEST_F(AdsTest, ReloadingOnCloseStillGetsTheLateReward) {
    // Added after the fixture's own handler. The new load begins while the reward of the finished
    // show is still outstanding, and must not cancel it.
    video().OnAdClosed.Add([this] { video().LoadAd(AdRequest{}, "video-unit"); });
    LoadVideo();
    RewardScript script;
    script.order = RewardOrder::ClosedThenReward;
    script.framesBetween = 1;
    network->QueueRewardScript(script);
    video().Show();
    network->Watch();
    // The reward comes one frame after the close and the load takes two, so Rewarded is expected
    // before Loaded.
    h.Step(4);
    EXPECT_THAT(events, ElementsAre("Opened", "Started", "Closed", "Rewarded", "Loaded"));
}

// A show may end without a single callback. The ad is used up all the same, and the silence must
// not block the next load.
TEST_F(AdsTest, AShowWithNoCallbackAtAllLeavesTheVideoUsable) {
    LoadVideo();
    RewardScript silent;
    silent.noCallback = true;
    network->QueueRewardScript(silent);
    video().Show();
    network->Watch();
    h.Step(5);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(video().IsLoaded());
    LoadVideo();  // the next load and show work as usual
    video().Show();
    network->Watch();
    // One step brings all four events, because Watch was called before the show had reported its
    // opening.
    h.Step();
    EXPECT_THAT(events, ElementsAre("Opened", "Started", "Rewarded", "Closed"));
}

// Fill and latency can be set for a kind of ad or for one unit. The failing unit reports another
// text than a lack of fill, and the slow one waits in seconds rather than frames.
TEST_F(AdsTest, NoFillErrorsAndLatencyPerUnit) {
    network->SetFill(AdKind::RewardedVideo, AdFill::NoFill);
    network->SetUnitFill("broken-unit", AdFill::Error);
    network->SetUnitLatency("slow-unit", {0, 1.0f});
    video().LoadAd(AdRequest{}, "video-unit");
    h.Step(2);
    EXPECT_THAT(events, ElementsAre("Failed:No fill"));
    video().Show();
    network->Watch();
    h.Step(2);
    EXPECT_THAT(events, ElementsAre("Failed:No fill"));  // nothing to watch

    auto broken = std::make_shared<InterstitialAd>("broken-unit");
    std::string error;
    broken->OnAdFailedToLoad.Add([&](const std::string& e) { error = e; });
    broken->LoadAd(AdRequest{});
    auto slow = std::make_shared<InterstitialAd>("slow-unit");
    slow->LoadAd(AdRequest{});
    h.Step(2);
    EXPECT_EQ(error, "Internal error");
    // Two frames are not enough here, as this unit waits for a full second.
    EXPECT_FALSE(slow->IsLoaded());
    h.StepSeconds(1.0f);
    EXPECT_TRUE(slow->IsLoaded());
}

TEST_F(AdsTest, InterstitialsAreOnePerRequestAndRecordTheirRequest) {
    AdRequest request;
    request.testDevices = {"SIMULATOR"};
    request.keywords = {"game"};
    request.gender = AdGender::Male;
    request.birthday = DateTime{1985, 1, 1};
    request.childDirected = false;
    request.extras["color_bg"] = "9B30FF";
    // Unlike the rewarded video, an interstitial is its own object and is used up by one show.
    auto ad = std::make_shared<InterstitialAd>("inter-unit");
    int opened = 0, closed = 0;
    ad->OnAdOpening.Add([&] { ++opened; });
    ad->OnAdClosed.Add([&] { ++closed; });
    ad->LoadAd(request);
    h.Step(2);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
    network->Close();
    ad->Show();  // shown once only
    h.Step(3);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ad->IsLoaded());

    // SetUp requests no ad, so the first logged call is this test's load. The log keeps the
    // request as it was given, including its extras.
    const AdCall& load = network->calls()[0];
    EXPECT_EQ(load.call, "Load");
    EXPECT_EQ(load.unit, "inter-unit");
    EXPECT_EQ(load.request.testDevices, request.testDevices);
    EXPECT_EQ(load.request.extras.at("color_bg"), "9B30FF");
    EXPECT_EQ(load.request.birthday->year, 1985);
    // Both calls to Show are logged, though only the first opened the ad.
    EXPECT_EQ(network->CountCalls("Show", AdKind::Interstitial), 2);

    // A destroyed ad hears nothing more, even of a load in flight.
    auto gone = std::make_shared<InterstitialAd>("inter-unit");
    bool heard = false;
    gone->OnAdLoaded.Add([&] { heard = true; });
    gone->LoadAd(request);
    // The load is still two frames from finishing, so its result arrives after the ad is gone.
    gone->Destroy();
    h.Step(3);
    EXPECT_FALSE(heard);
}

TEST_F(AdsTest, BannersNativeAdsAndInitialisation) {
    bool initialised = false;
    // The completion callback does not run inside the call; it comes during a later step.
    AdsSdk::Initialize([&] { initialised = true; });
    EXPECT_FALSE(initialised);
    network->SetUnitFill("banner-unit", AdFill::NoFill);
    auto banner = std::make_shared<BannerView>("banner-unit", AdSize::AdaptiveFullWidth(),
                                               AdPosition::Bottom);
    int loaded = 0, failed = 0;
    banner->OnAdLoaded.Add([&] { ++loaded; });
    banner->OnAdFailedToLoad.Add([&](const std::string&) { ++failed; });
    banner->LoadAd(AdRequest{});
    h.Step(2);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(failed, 1);
    // The same banner can load again after a failure, and the fill in force for that load decides
    // its outcome.
    network->SetUnitFill("banner-unit", AdFill::Fill);
    banner->LoadAd(AdRequest{});
    h.Step(2);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner->isVisible());
    banner->Hide();
    EXPECT_FALSE(banner->isVisible());

    auto loader = std::make_shared<NativeAdLoader>("native-unit");
    std::vector<std::shared_ptr<NativeAd>> ads;
    loader->OnNativeAdLoaded.Add([&](const std::shared_ptr<NativeAd>& ad) { ads.push_back(ad); });
    loader->LoadAd(AdRequest{});
    // Both loads are still in flight here. The first ad keeps the default content and the second
    // takes fixture 1, so the content is chosen when the load is requested, not when it is
    // delivered.
    network->SetNativeFixture(1);
    loader->LoadAd(AdRequest{});
    h.Step(2);
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0]->starRating, 4.5);
    EXPECT_EQ(ads[0]->images.size(), 1u);
    EXPECT_EQ(ads[1]->starRating, -1);
    EXPECT_TRUE(ads[1]->images.empty());
    GameObject* view = h.world().CreateObject("Headline");
    EXPECT_TRUE(ads[0]->RegisterClickArea(NativeAdPart::Headline, view));
    // A null object is refused and reported by the return value.
    EXPECT_FALSE(ads[0]->RegisterClickArea(NativeAdPart::Body, nullptr));
    EXPECT_EQ(ads[0]->ClickArea(NativeAdPart::Headline), view);
}

// Follows the visible test ad from its countdown to the tap that closes it. Finishing the video
// does not pay by itself: the reward is held until the close.
TEST_F(AdsTest, OverlayCountsDownPaysAndClosesOnATap) {
    network->EnableOverlay(true);
    LoadVideo();
    video().Show();
    h.Step();
    std::vector<DrawItem> items;
    network->overlay()->CollectOverlay(540, 960, items);
    EXPECT_GE(items.size(), 3u);
    // The extra tenth of a second carries the time past the end of the countdown.
    h.StepSeconds(TestAdOverlay::kCountdownSeconds + 0.1f);
    EXPECT_TRUE(network->videoFinished());
    // The game runs under the overlay: the reward waits for the close.
    h.StepSeconds(2);
    EXPECT_THAT(events, ElementsAre("Opened", "Started"));
    // The close button is computed from the current screen size, so the tap at its centre hits at
    // any resolution.
    Rect close =
        TestAdOverlay::CloseRect(h.world().input().screen.width, h.world().input().screen.height);
    h.TouchDown(0, close.x + close.width / 2, close.y + close.height / 2);
    // Press and release go into separate frames, so that the input sees a complete tap.
    h.Step();
    h.TouchUp(0, close.x + close.width / 2, close.y + close.height / 2);
    h.Step();
    EXPECT_THAT(events, ElementsAre("Opened", "Started", "Rewarded", "Closed"));
    items.clear();
    network->overlay()->CollectOverlay(540, 960, items);
    // Once closed, the overlay adds nothing more to the drawing.
    EXPECT_TRUE(items.empty());
}

}  // namespace
