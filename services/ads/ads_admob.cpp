/*
 * Drives the advertising SDK for the bottom banner, the interstitial and the rewarded video. Start
 * settles test mode, initializes the SDK and requests the first banner and interstitial; test mode
 * has to come first because Unit picks the ad unit at the moment of each request. Full-screen ads
 * are requested ahead of time and shown only once they report loaded. Banner results switch the
 * house banner on or off, while the two video callbacks share _isReceiveReward to tell a paid
 * video from one closed without a reward.
 */
#include "services/ads/ads_admob.h"

#include <cstdio>
#include <memory>

#include "engine/ads/ads_sdk.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "services/ads/ads_all.h"
#include "services/house_ads/my_ads.h"
#include "services/settings/data_game.h"

namespace services {

engine::Handle<AdsAdmob> AdsAdmob::Instance;

PA_DEFINE_TYPE(AdsAdmob, "AdsAdmob", "services.AdsAdmob") {
    b.Field("_isTestAds", &AdsAdmob::_isTestAds);
    b.Method("RequestBanner", &AdsAdmob::RequestBanner);
    b.Method("ShowBaner", &AdsAdmob::ShowBaner);
    b.Method("HideBaner", &AdsAdmob::HideBaner);
    b.Method("DestroyBanner", &AdsAdmob::DestroyBanner);
    b.Method("RequestVideo", &AdsAdmob::RequestVideo);
    b.Method("ShowVideo", &AdsAdmob::ShowVideo);
    b.Method("ShowInterstitial", &AdsAdmob::ShowInterstitial);
    b.Method("DestroyInterstitial", &AdsAdmob::DestroyInterstitial);
}

namespace {

// "YYYY-MM-DD"; anything else gives no birthday.
std::optional<engine::DateTime> ParseDay(const std::string& text) {
    // The %c after the day catches trailing text: "2001-02-03" fills three values and passes,
    // "2001-02-03x" fills four and "2001-02" only two, so both are refused.
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    engine::DateTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    return t;
}

// Matches the exact lower-case words; "Male" or an empty text gives Unknown.
engine::AdGender ParseGender(const std::string& text) {
    if (text == "male") return engine::AdGender::Male;
    if (text == "female") return engine::AdGender::Female;
    return engine::AdGender::Unknown;
}

}  // namespace

engine::AdRequest AdsAdmob::TargetedRequest() {
    const AdTargeting& t = DataGame::targeting;
    engine::AdRequest r;
    r.testDevices = t.testDevices;
    r.keywords = t.keywords;
    r.gender = ParseGender(t.gender);
    r.birthday = ParseDay(t.birthday);
    // An empty birthday means none was set and stays silent. Text that ParseDay refused is
    // reported, and the request still goes out without a birthday.
    if (!t.birthday.empty() && !r.birthday)
        engine::Log::Warning(
            engine::Concat("Ads: targeting birthday '", t.birthday, "' is not a date; left out"));
    r.childDirected = t.childDirected;
    r.extras = t.extras;
    return r;
}

void AdsAdmob::Awake() { Instance = this; }

void AdsAdmob::OnDestroy() {
    // Another instance may have taken over Instance in its own Awake, so only the current holder
    // clears it.
    if (Instance.Get() == this) Instance = nullptr;
}

void AdsAdmob::Start() {
    // The settings can switch test mode on but not off: an _isTestAds already set on the component
    // stays true when testAds is false.
    if (DataGame::testAds) _isTestAds = true;
    engine::AdsSdk::SetTestMode(_isTestAds);
    engine::AdsSdk::Initialize([] {});
    RequestBanner();
    engine::StartTask(this, ShowBannerAtEndOfFrame());
    RequestInterstitialLogo();
}

std::string AdsAdmob::Unit(engine::AdKind kind, const std::string& configured) const {
    return _isTestAds ? engine::AdsSdk::TestUnit(kind) : configured;
}

// ---- banner ----

void AdsAdmob::RequestBanner() {
    // The old view is destroyed before it is replaced, since after the assignment nothing here
    // could reach it to hide or destroy it.
    if (bannerView) bannerView->Destroy();
    engine::AdSize size =
        _isTestAds ? engine::AdSize::Banner() : engine::AdSize::AdaptiveFullWidth();
    bannerView = std::make_shared<engine::BannerView>(
        Unit(engine::AdKind::Banner, DataGame::AdmobBannerAndorid), size,
        engine::AdPosition::Bottom);
    // Handlers are attached before LoadAd so that an early result still finds them.
    bannerView->OnAdLoaded.Add(this, &AdsAdmob::HandleAdLoaded);
    bannerView->OnAdFailedToLoad.Add(this, &AdsAdmob::HandleAdFailedToLoad);
    bannerView->OnAdOpening.Add(this, &AdsAdmob::HandleAdOpened);
    bannerView->OnAdClosed.Add(this, &AdsAdmob::HandleAdClosed);
    bannerView->OnAdLeavingApplication.Add(this, &AdsAdmob::HandleAdLeftApplication);
    bannerView->LoadAd(engine::AdRequest{});
}

// ShowBaner tests bannerView after the wait, so a banner destroyed during the frame is not
// touched.
engine::Task AdsAdmob::ShowBannerAtEndOfFrame() {
    co_await engine::Wait::EndOfFrame();
    ShowBaner();
}

void AdsAdmob::ShowBaner() {
    if (bannerView) bannerView->Show();
}

void AdsAdmob::HideBaner() {
    if (bannerView) bannerView->Hide();
}

// Clearing the pointer turns later ShowBaner and HideBaner calls into no-ops until RequestBanner
// makes a new view.
void AdsAdmob::DestroyBanner() {
    if (!bannerView) return;
    bannerView->Hide();
    bannerView->Destroy();
    bannerView = nullptr;
}

// The house banner place sits under the SDK banner: hidden while it shows.
void AdsAdmob::HandleAdLoaded() {
    engine::Log::Info("Ads: banner loaded");
    if (MyAds* ads = MyAds::GetInstance()) ads->HideBanner();
}

// The house banner fills the place when the SDK has none to show; a later successful load hides it
// again.
void AdsAdmob::HandleAdFailedToLoad(const std::string& error) {
    engine::Log::Info(engine::Concat("Ads: banner failed to load: ", error));
    if (MyAds* ads = MyAds::GetInstance()) ads->ShowBanner();
}

// The banner and the interstitial share the opened, closed and left-application handlers, so these
// log lines do not tell which of the two raised them.
void AdsAdmob::HandleAdOpened() { engine::Log::Info("Ads: ad opened"); }
void AdsAdmob::HandleAdClosed() { engine::Log::Info("Ads: ad closed"); }
void AdsAdmob::HandleAdLeftApplication() { engine::Log::Info("Ads: ad left the application"); }
void AdsAdmob::HandleInterstitialLoaded() { engine::Log::Info("Ads: interstitial loaded"); }
void AdsAdmob::HandleInterstitialFailedToLoad(const std::string& error) {
    engine::Log::Info(engine::Concat("Ads: interstitial failed to load: ", error));
}

// ---- interstitials ----

void AdsAdmob::RequestInterstitialFor(const std::string& unit) {
    // The previous object is dropped, not destroyed: a show in progress ends normally.
    interstitial =
        std::make_shared<engine::InterstitialAd>(Unit(engine::AdKind::Interstitial, unit));
    interstitial->OnAdLoaded.Add(this, &AdsAdmob::HandleInterstitialLoaded);
    interstitial->OnAdFailedToLoad.Add(this, &AdsAdmob::HandleInterstitialFailedToLoad);
    interstitial->OnAdOpening.Add(this, &AdsAdmob::HandleAdOpened);
    interstitial->OnAdClosed.Add(this, &AdsAdmob::HandleAdClosed);
    interstitial->OnAdLeavingApplication.Add(this, &AdsAdmob::HandleAdLeftApplication);
    // Interstitials alone carry the targeting data; the banner and the video load with an empty
    // AdRequest.
    interstitial->LoadAd(TargetedRequest());
}

void AdsAdmob::RequestInterstitialLogo() {
    RequestInterstitialFor(DataGame::AdmobInerstitialAndoridLogo);
}
void AdsAdmob::RequestInterstitial() { RequestInterstitialFor(DataGame::AdmobInerstitialAndorid); }
void AdsAdmob::RequestInterstitialSPlat() {
    RequestInterstitialFor(DataGame::AdmobInerstitialAndoridSPLAT);
}
void AdsAdmob::RequestInterstitialSPlatMAXECPM() {
    RequestInterstitialFor(DataGame::AdmobInerstitialAndoridSPLATMAXECPM);
}

// False both before the first request and while one is still loading. AdsAll::Update reads it to
// decide whether a background request is needed.
bool AdsAdmob::CheckInsterstitialAvailable() const {
    return interstitial && interstitial->IsLoaded();
}

void AdsAdmob::ShowInterstitial() {
    if (!CheckInsterstitialAvailable()) return;
    // The next background request starts again with the max-eCPM unit.
    if (AdsAll* facade = AdsAll::Instance.Get()) facade->_indexrequest = 0;
    interstitial->Show();
}

void AdsAdmob::DestroyInterstitial() {
    if (interstitial) interstitial->Destroy();
    engine::StartTask(this, DestroyInterstitialAgain());
}

engine::Task AdsAdmob::DestroyInterstitialAgain() {
    // Restarts the facade's request timer. At its default interval of 30 seconds the next
    // background request falls after the 5-second wait, so the second Destroy does not hit an
    // interstitial requested from there.
    if (AdsAll* facade = AdsAll::Instance.Get()) facade->_timeRequestIntern = 0;
    co_await engine::Wait::Seconds(5);
    if (interstitial) interstitial->Destroy();
}

// ---- rewarded video ----

void AdsAdmob::RequestVideo() {
    rewardBasedVideo = &engine::RewardedVideoAd::Instance();
    rewardBasedVideo->LoadAd(engine::AdRequest{},
                             Unit(engine::AdKind::RewardedVideo, DataGame::AdmobReWardD));
    // The rewarded video is one shared SDK object that outlives each request, so its handlers are
    // added once. Adding them per request would pay a single video several times.
    if (!rewardBasedEventHandlersSet) {
        rewardBasedVideo->OnAdRewarded.Add(this, &AdsAdmob::HandleRewardBasedVideoRewarded);
        rewardBasedVideo->OnAdClosed.Add(this, &AdsAdmob::HandleRewardBasedVideoClosed);
        rewardBasedEventHandlersSet = true;
    }
}

bool AdsAdmob::CheckVideoAvailable() const {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdsAdmob::ShowVideo() {
    if (!CheckVideoAvailable()) return;
    // Cleared for each show, or a reward from the previous video would hide that this one was
    // closed without paying.
    _isReceiveReward = false;
    rewardBasedVideo->Show();
}

// The SDK's reward amount is ignored; what is paid depends on the game index the facade routes by.
void AdsAdmob::HandleRewardBasedVideoRewarded(const engine::Reward&) {
    _isReceiveReward = true;
    if (AdsAll* facade = AdsAll::Instance.Get())
        facade->ReWardVideo();
    else
        engine::Log::Warning("Ads: a video reward arrived with no ad facade; dropped");
}

// Some SDKs report the close before the reward; then the failure task runs
// first and the reward follows (kept as the adapter's contract).
void AdsAdmob::HandleRewardBasedVideoClosed() {
    // Loads the next video at once through the adapter itself, so the facade's request throttle
    // neither delays nor counts it.
    RequestVideo();
    if (_isReceiveReward) return;
    if (AdsAll* facade = AdsAll::Instance.Get()) facade->ReWardVideoFail();
}

}  // namespace services
