/*
 * Fills a card with the next record and icon from MyAds, stops the time scale, and waits for the
 * player to close or tap it. ShowInterstitial starts the countdown, Update runs it down and then
 * unlocks CloseAds. ClickAds does not wait for the countdown. Both ways out hide the card and set
 * the time scale to 1. _indexAds is the place in the rotation, while _currentAdsShow is the record
 * on the card.
 */
#include "services/house_ads/inter_my_ads.h"

#include <algorithm>

#include "engine/analytics/analytics.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/house_ads/my_ads.h"

namespace services {

engine::Handle<InterMyAds> InterMyAds::_current;

PA_DEFINE_TYPE(InterMyAds, "InterMyAds", "services.InterMyAds") {
    b.Field("_card", &InterMyAds::_card);
    b.Field("_iConGame", &InterMyAds::_iConGame);
    b.Field("_name", &InterMyAds::_name);
    b.Field("_des", &InterMyAds::_des);
    b.Field("_BtClose", &InterMyAds::_BtClose);
    b.Method("ShowInterstitial", &InterMyAds::ShowInterstitial);
    b.Method("ClickAds", &InterMyAds::ClickAds);
    b.Method("CloseAds", &InterMyAds::CloseAds);
}

InterMyAds* InterMyAds::GetInstance() {
    // The search below covers calls made before Awake has set the handle; the result may still be
    // null.
    if (InterMyAds* house = _current.Get()) return house;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    return dynamic_cast<InterMyAds*>(world->FindObjectOfType(StaticType()));
}

void InterMyAds::Awake() { _current = this; }

void InterMyAds::OnDestroy() {
    // If a second object has taken over the handle in its Awake, destroying the first must not
    // clear it.
    if (_current.Get() == this) _current = nullptr;
}

engine::GameObject* InterMyAds::Card() const { return _card.Get(); }

bool InterMyAds::IsShowing() const {
    engine::GameObject* card = Card();
    return card && card->activeSelf();
}

void InterMyAds::SetCloseText(const char* text) {
    if (engine::Text* t = _BtClose.Get()) t->set_text(text);
}

void InterMyAds::Start() {
    _indexAds = -1;
    _timeClose = -1;
    _isOkToClose = false;
    // The card starts hidden, so Update idles until ShowInterstitial.
    if (_card) _card->SetActive(false);
}

bool InterMyAds::CheckInsterstitialAvailable() const {
    MyAds* ads = MyAds::GetInstance();
    return ads && ads->_numberAds >= 1;
}

void InterMyAds::ShowInterstitial() {
    MyAds* ads = MyAds::GetInstance();
    if (!ads || ads->_numberAds < 1) return;
    // The index moves on before the icon is checked, so a record without an icon is not tried
    // again from the same start next time. A negative result becomes record 0.
    _indexAds = std::max(0, ads->IndexShowAdsAfterCheckInstall(_indexAds + 1));
    engine::SpritePtr icon = ads->Icon(_indexAds);
    const ClassMyAds* record = ads->Record(_indexAds);
    if (!icon || !record) return;
    engine::GameObject* card = Card();
    if (!card) {
        // Without a card nothing could close it again: never pause for it.
        engine::Log::Warning("House interstitial: no card object; not shown");
        return;
    }
    _isOkToClose = false;
    // Set only once the card is sure to appear, so a call that returned early does not change what
    // a tap opens.
    _currentAdsShow = _indexAds;
    _timeClose = kCloseDelay;
    if (engine::Image* image = _iConGame.Get()) image->sprite = icon;
    if (engine::Text* name = _name.Get()) name->set_text(record->_Name);
    // Clears the label; the record's description is not shown.
    if (engine::Text* des = _des.Get()) des->set_text("");
    SetCloseText("Loading...");
    card->SetActive(true);
    engine::World::Current().SetTimeScale(0);
}

void InterMyAds::Update() {
    if (!IsShowing() || _isOkToClose) return;
    // With frames of 0.5 seconds the delay goes 1, 0.5, 0, and the third Update unlocks the card.
    if (_timeClose > 0) {
        // Real time: the card itself holds the time scale at 0.
        _timeClose -= engine::World::Current().time().unscaledDeltaTime;
        SetCloseText("Loading...");
        return;
    }
    SetCloseText("Touch To Continue");
    _isOkToClose = true;
}

void InterMyAds::Hide() {
    if (engine::GameObject* card = Card()) card->SetActive(false);
}

void InterMyAds::CloseAds() {
    // Taps during the countdown do nothing, and the card stays up with time stopped.
    if (!_isOkToClose) return;
    // Always 1, whatever held before the card: the callers set theirs after.
    engine::World::Current().SetTimeScale(1);
    Hide();
}

void InterMyAds::ClickAds() {
    MyAds* ads = MyAds::GetInstance();
    const ClassMyAds* record = ads ? ads->Record(_currentAdsShow) : nullptr;
    if (record) {
        engine::Analytics::LogEvent("Myads", "CLickIntern", record->_dbName);
        engine::Application::OpenURL(record->_link);
    }
    // Runs even when the record is gone after a reload, so the player is never left on a paused
    // card.
    Hide();
    engine::World::Current().SetTimeScale(1);
}

}  // namespace services
