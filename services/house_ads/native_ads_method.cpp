/*
 * Runs a panel that starts with a house ad and swaps to an SDK native ad once one has loaded.
 * OnEnable parks the panel off screen, shows the house card and sends the request. The loader
 * callbacks only store the ad and raise a flag; Update takes the flag and has FillFromAd write the
 * views, register them for clicks and bring the panel to x 0. The house card and its click handler
 * share `_MyIndexAds`, the record chosen when the panel was enabled.
 */
#include "services/house_ads/native_ads_method.h"

#include "engine/ads/ads_sdk.h"
#include "engine/analytics/analytics.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/house_ads/my_ads.h"
#include "services/settings/data_game.h"
#include "services/toast/my_tip_view.h"

namespace services {

PA_DEFINE_TYPE(NativeAdsMethod, "NativeAdsMethod", "services.NativeAdsMethod") {
    b.Field("adChoiceTexture", &NativeAdsMethod::adChoiceTexture);
    b.Field("appIcon", &NativeAdsMethod::appIcon);
    b.Field("headlines", &NativeAdsMethod::headlines);
    b.Field("starRating", &NativeAdsMethod::starRating);
    b.Field("store", &NativeAdsMethod::store);
    b.Field("bodyText", &NativeAdsMethod::bodyText);
    b.Field("bigImage", &NativeAdsMethod::bigImage);
    b.Field("callToAction", &NativeAdsMethod::callToAction);
    b.Field("buttonText", &NativeAdsMethod::buttonText);
    b.Field("ownRectTransform", &NativeAdsMethod::ownRectTransform);
    b.Field("_MyNativeAds", &NativeAdsMethod::_MyNativeAds);
    b.Field("_MyIconNativeAds", &NativeAdsMethod::_MyIconNativeAds);
    b.Field("_MyNameNativeAds", &NativeAdsMethod::_MyNameNativeAds);
    b.Method("ClickMyNativeAds", &NativeAdsMethod::ClickMyNativeAds);
}

namespace {

// Null in gives null out, and SetActive below ignores null, so a view that is not wired up can be
// passed through both without a check.
engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

// Each child covers one whole-number band, except child 0, which takes everything from 0 up to 2.
// So 1.9 gives 0, 4.5 gives 3 and 5.0 gives 4. Negative ratings, 6 and above, and NaN, which fails
// every comparison, give -1.
int NativeAdsMethod::StarChildFor(double r) {
    if (r < 0) return -1;
    if (r < 2) return 0;
    if (r < 3) return 1;
    if (r < 4) return 2;
    if (r < 5) return 3;
    if (r < 6) return 4;
    return -1;
}

// Changes x alone, keeping y and z. The panel is moved, not deactivated, so its active state stays
// as it was.
void NativeAdsMethod::MovePanelTo(float x) {
    engine::RectTransform* panel = ownRectTransform.Get();
    if (!panel) return;
    engine::Vector3 p = panel->transform()->localPosition();
    p.x = x;
    panel->transform()->set_localPosition(p);
}

// Each enable builds a new loader and sends a new request, after the house card is already up, so
// there is something to show while the request runs.
void NativeAdsMethod::OnEnable() {
    MovePanelTo(kOffScreenX);
    ShowFallback();
    std::string unit = engine::AdsSdk::testMode() ? engine::AdsSdk::TestUnit(engine::AdKind::Native)
                                                  : DataGame::AdmobNative;
    loader_ = std::make_shared<engine::NativeAdLoader>(unit);
    // Both handlers are attached before LoadAd, so a result cannot arrive with nobody listening.
    loader_->OnNativeAdLoaded.Add(this, &NativeAdsMethod::HandleNativeAdLoaded);
    loader_->OnAdFailedToLoad.Add(this, &NativeAdsMethod::HandleNativeAdFailedToLoad);
    loader_->LoadAd(engine::AdRequest{});
}

// The card is switched on before any check, so it appears even when no record is ready and then
// keeps the icon and name it already had. The index is copied because `_indexAds` can move on
// later, while a tap must still open the record shown here.
void NativeAdsMethod::ShowFallback() {
    SetActive(_MyNativeAds.Get(), true);
    MyAds* ads = MyAds::GetInstance();
    if (!ads) return;
    _MyIndexAds = ads->_indexAds;
    // `_numAdsLoaded` is a count, so with 2 loaded only indexes 0 and 1 pass.
    if (_MyIndexAds >= ads->_numAdsLoaded || !ads->HasIcon(_MyIndexAds)) return;
    if (engine::Image* icon = _MyIconNativeAds.Get()) icon->sprite = ads->Icon(_MyIndexAds);
    if (const ClassMyAds* record = ads->Record(_MyIndexAds))
        if (engine::Text* name = _MyNameNativeAds.Get()) name->set_text(record->_Name);
}

// Touches no view: the ad is kept in `nativeAd`, which also keeps it alive, and the next Update
// does the filling.
void NativeAdsMethod::HandleNativeAdLoaded(const std::shared_ptr<engine::NativeAd>& ad) {
    nativeAd = ad;
    unifiedNativeAdLoaded = true;
}

// A failure leaves the house card in place and the panel off screen; no new request is sent until
// the next OnEnable.
void NativeAdsMethod::HandleNativeAdFailedToLoad(const std::string& error) {
    engine::Log::Info(engine::Concat("Native ad failed to load: ", error));
}

// The flag is cleared before filling, so each loaded ad is written into the views once and not on
// every frame. A null ad uses up the flag and the house card stays.
void NativeAdsMethod::Update() {
    if (!unifiedNativeAdLoaded) return;
    unifiedNativeAdLoaded = false;
    if (nativeAd) FillFromAd();
}

// Every part is optional: a missing view is skipped, and picture parts also need their texture. A
// part is registered as a click area only after its content has been set.
void NativeAdsMethod::FillFromAd() {
    engine::NativeAd& ad = *nativeAd;
    using Part = engine::NativeAdPart;
    if (engine::RawImage* choices = adChoiceTexture.Get(); choices && ad.adChoicesLogo) {
        choices->texture = ad.adChoicesLogo;
        ad.RegisterClickArea(Part::AdChoices, choices->gameObject());
    }
    if (engine::RawImage* icon = appIcon.Get(); icon && ad.icon) {
        icon->texture = ad.icon;
        ad.RegisterClickArea(Part::Icon, icon->gameObject());
    }
    if (engine::Text* t = headlines.Get()) {
        t->set_text(ad.headline);
        ad.RegisterClickArea(Part::Headline, t->gameObject());
    }
    if (engine::Text* t = store.Get()) {
        t->set_text(ad.store);
        ad.RegisterClickArea(Part::Store, t->gameObject());
    }
    if (engine::Text* t = bodyText.Get()) {
        t->set_text(ad.body);
        ad.RegisterClickArea(Part::Body, t->gameObject());
        // The body starts hidden and comes back only in the no-rating branch below, so this has to
        // run before the rating is handled.
        t->gameObject()->SetActive(false);
    }
    if (engine::GameObject* stars = starRating.Get()) {
        int shown = StarChildFor(ad.starRating);
        // The test is on the rating itself, not on `shown`: a rating of 6 or more also gives -1
        // but goes to the other branch, where no child matches and all of them are switched off.
        if (ad.starRating < 0) {
            // No rating: the body text takes the place of rating and store.
            stars->SetActive(false);
            SetActive(ObjectOf(store.Get()), false);
            SetActive(ObjectOf(bodyText.Get()), true);
        } else {
            stars->SetActive(true);
            engine::Transform* t = stars->transform();
            // Exactly one child stays on for a rating in range: 3.7 gives `shown` 2, so the third
            // child is active and its siblings are not.
            for (int i = 0; i < t->childCount(); ++i)
                if (engine::Transform* child = t->GetChild(i))
                    child->gameObject()->SetActive(i == shown);
            ad.RegisterClickArea(Part::StarRating, stars);
        }
    }
    // Only the first image is used. The empty test must come before front(), which is undefined on
    // an empty vector.
    if (engine::RawImage* image = bigImage.Get();
        image && !ad.images.empty() && ad.images.front()) {
        image->texture = ad.images.front();
        ad.RegisterClickArea(Part::Image, image->gameObject());
    }
    if (engine::Text* t = buttonText.Get()) {
        t->set_text(ad.callToAction);
        ad.RegisterClickArea(Part::CallToAction, t->gameObject());
    }
    // The swap comes last, when every view has its content, so the panel never comes on screen
    // half filled.
    SetActive(_MyNativeAds.Get(), false);
    MovePanelTo(0);
}

// Opens the record remembered by ShowFallback, not whichever one the slots have rotated to since.
void NativeAdsMethod::ClickMyNativeAds() {
    MyAds* ads = MyAds::GetInstance();
    const ClassMyAds* record = ads ? ads->Record(_MyIndexAds) : nullptr;
    // Being offline, having no catalogue and having an index out of range all end in the same tip.
    // Past this point `record` is known to be non-null.
    if (!engine::Network::IsReachable() || !ads || ads->_numberAds < 1 || !record) {
        MyTipView::ShowTips("Please connect network!", 2);
        return;
    }
    engine::Analytics::LogEvent("Myads", "CLickMyNati", record->_dbName);
    engine::Application::OpenURL(record->_link);
}

}  // namespace services
