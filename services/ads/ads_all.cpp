/*
 * Decides when full-screen ads and videos may appear and passes video outcomes on to the games.
 * Update runs two timers, one that paces background interstitial requests and one that throttles
 * video requests, while ShowInterstitial measures its own gap in wall-clock time. A shown video
 * comes back from AdsAdmob through ReWardVideo or ReWardVideoFail, which wait for the end of the
 * frame and then route by the hub's current game index. Interstitials come from the SDK adapter
 * first and from the house ads second.
 */
#include "services/ads/ads_all.h"

#include <string>

#include "engine/analytics/analytics.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/network.h"
#include "engine/prefs/prefs.h"
#include "services/ads/ads_admob.h"
#include "services/ads/reward_routing.h"
#include "services/house_ads/inter_my_ads.h"
#include "services/hub/main_all.h"
#include "services/rate/my_rate.h"
#include "services/settings/data_game.h"
#include "services/toast/my_tip_view.h"

namespace services {

engine::Handle<AdsAll> AdsAll::Instance;

PA_DEFINE_TYPE(AdsAll, "AdsAll", "services.AdsAll") {
    b.Field("_removeFullScreenIn1Section", &AdsAll::_removeFullScreenIn1Section);
    b.Field("_timeRequestIntern", &AdsAll::_timeRequestIntern);
    b.Field("_maxTimeRequestIntern", &AdsAll::_maxTimeRequestIntern);
    b.Field("_indexrequest", &AdsAll::_indexrequest);
    b.Field("_MaxTimeRequestVideo", &AdsAll::_MaxTimeRequestVideo);
    b.Method("ShowInterstitial", &AdsAll::ShowInterstitial);
    b.Method("ShowVideo", &AdsAll::ShowVideo);
    b.Method("RequestVideo", &AdsAll::RequestVideo);
    b.Method("ReWardVideo", &AdsAll::ReWardVideo);
    b.Method("ReWardVideoFail", &AdsAll::ReWardVideoFail);
    b.Method("GoToStore", &AdsAll::GoToStore);
}

namespace {

constexpr const char* kFirstTimeKey = "FIRSTTIMETOPLAYZZZ";
constexpr const char* kFirstInterstitialKey = "AdsManager_FirstInterstitial8";

// Wall-clock seconds in UTC: a time-zone or daylight-saving change must not
// hold interstitials back for an hour.
double UtcSeconds() { return static_cast<double>(engine::Clock::UtcUnixMilliseconds()) / 1000.0; }

void LogInterstitial(const char* value) {
    engine::Analytics::LogEvent("Internstital", "ShowInterstitial", value);
}

}  // namespace

// A missing key reads as 1, so a fresh install counts as the first time until 0 is stored.
bool AdsAll::FirstimeToPlayGame() { return engine::Prefs::GetInt(kFirstTimeKey, 1) == 1; }
void AdsAll::SetFirstimeToPlayGame(bool value) {
    engine::Prefs::SetInt(kFirstTimeKey, value ? 1 : 0);
}
bool AdsAll::FirstInterstitial() { return engine::Prefs::GetInt(kFirstInterstitialKey, 1) == 1; }
void AdsAll::SetFirstInterstitial(bool value) {
    engine::Prefs::SetInt(kFirstInterstitialKey, value ? 1 : 0);
}

void AdsAll::Awake() {
    Instance = this;
    engine::Log::SetEnabled(false);
    _timeRequestVideo = 100;  // the first video request of the run goes through at once
}

void AdsAll::Start() {
    _removeFullScreenIn1Section = false;
    // The guard keeps a repeated Start from restarting the interstitial delay. Counting from now
    // also means that the first interstitial of a run has to wait out its delay.
    if (!started_) {
        started_ = true;
        lastInterstitialTime = UtcSeconds();
    }
}

void AdsAll::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void AdsAll::Update() {
    float dt = engine::World::Current().time().deltaTime;
    _timeRequestVideo += dt;
    // The video timer above keeps running while full-screen ads are removed; the interstitial
    // timer stands still.
    if (_removeFullScreenIn1Section) return;
    _timeRequestIntern += dt;
    if (_timeRequestIntern < _maxTimeRequestIntern) return;
    // Reset before the checks, so a missing adapter or an interstitial that is already loaded puts
    // off the next try by a full interval.
    _timeRequestIntern = 0;
    AdsAdmob* admob = AdsAdmob::Instance.Get();
    if (!admob || admob->CheckInsterstitialAvailable()) return;
    // C++ gives a remainder the sign of the dividend, so the extra + 3 keeps negative values in
    // range: -1 gives -1, then 2, then 2, the default case. From 0 upward the order is max-eCPM,
    // SPlat, plain, then max-eCPM again.
    switch (((_indexrequest % 3) + 3) % 3) {
        case 0:
            admob->RequestInterstitialSPlatMAXECPM();
            break;
        case 1:
            admob->RequestInterstitialSPlat();
            break;
        default:
            admob->RequestInterstitial();
            break;
    }
    // Inside the branch: one step of the unit rotation per request made.
    ++_indexrequest;
}

bool AdsAll::ShowLoadedInterstitial() {
    AdsAdmob* admob = AdsAdmob::Instance.Get();
    if (admob && admob->CheckInsterstitialAvailable()) {
        LogInterstitial("AdsAdmob");
        admob->ShowInterstitial();
        return true;
    }
    InterMyAds* house = InterMyAds::GetInstance();
    if (house && house->CheckInsterstitialAvailable()) {
        house->ShowInterstitial();
        LogInterstitial("InterMyAds");
        return true;
    }
    return false;
}

// With the default delays and the first-interstitial flag still set, a call 59 seconds after Start
// returns and one at 60 passes. The flag is then stored as cleared, so the next call passes from
// 95 seconds on, and later runs start with the 35-second delay.
void AdsAll::ShowInterstitial() {
    double now = UtcSeconds();
    double delay = FirstInterstitial() ? firstDelayBetweenInterstitial : delayBetweenInterstitial;
    if (now - lastInterstitialTime < delay) return;

    // The slot is spent here, before it is known whether anything can be shown; a rating popup or
    // a missing ad also restarts the delay.
    SetFirstInterstitial(false);
    lastInterstitialTime = now;
    int count = _countToShowMyAds++;

    // The 8th and 18th due slot of a run ask for a rating instead.
    if (count == 7 || count == 17) {
        MyRate* rate = MyRate::instance.Get();
        if (rate && rate->_isCanShowRate()) {
            rate->Show();
            return;
        }
    }
    // Tested after the rating branch, so the rate popup can still appear while full-screen ads are
    // removed.
    if (_removeFullScreenIn1Section) return;
    if (ShowLoadedInterstitial()) return;
    LogInterstitial(engine::Network::IsReachable() ? "NoAds_HasWify" : "NoAds_NoWify");
}

// Skips the delay, the rating slots and the removal flag, and leaves the pacing state as it was.
void AdsAll::ShowInterstitialNOWXXXXXXXXXXXXXXXXXXXXXXXXXX() { ShowLoadedInterstitial(); }

void AdsAll::RequestVideo() {
    if (_timeRequestVideo < _MaxTimeRequestVideo) return;
    _timeRequestVideo = 0;
    if (AdsAdmob* admob = AdsAdmob::Instance.Get()) admob->RequestVideo();
}

// Not a pure query: when no video is ready it also asks for one, subject to the throttle in
// RequestVideo.
bool AdsAll::CheckVideoAvailable() {
    AdsAdmob* admob = AdsAdmob::Instance.Get();
    if (admob && admob->CheckVideoAvailable()) return true;
    RequestVideo();
    return false;
}

void AdsAll::ShowVideo() {
    if (CheckVideoAvailable()) {
        // A true answer above means the adapter was found within this same call, so Instance is
        // used without a null test.
        AdsAdmob::Instance->ShowVideo();
        return;
    }
    MyTipView::ShowTips("No Video available! Check Wifi", 2);
}

void AdsAll::ReWardVideo() { engine::StartTask(this, ReWardVideoDelay()); }
void AdsAll::ReWardVideoFail() { engine::StartTask(this, ReWardVideoFailDelay()); }

engine::Task AdsAll::ReWardVideoDelay() {
    co_await engine::Wait::EndOfFrame();
    // The index is read after the wait, so the reward goes to whichever game is current at the end
    // of the frame.
    RouteReward(MainAll::_indexGame);
}

engine::Task AdsAll::ReWardVideoFailDelay() {
    co_await engine::Wait::EndOfFrame();
    RouteRewardFailure(MainAll::_indexGame);
}

void AdsAll::GoToStore() { engine::Application::OpenURL(DataGame::StorePage()); }

}  // namespace services
