/*
 * Drives a panel that trades the installation of catalogue record 0 for the removal of full-screen
 * ads. Show opens it, EnterLink sends the player to the record's link, and CheckAppInstall looks
 * for the package, sets the flag on the ad facade and closes the panel. While the panel is up,
 * Update keeps retrying the icon, which may download late. Other code reaches the component
 * through `_current`.
 */
#include "services/house_ads/remove_ads_by_install_game.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/platform/packages.h"
#include "engine/ui/image.h"
#include "services/ads/ads_all.h"
#include "services/house_ads/my_ads.h"
#include "services/toast/my_tip_view.h"

namespace services {

engine::Handle<RemoveAdsByInstallGame> RemoveAdsByInstallGame::_current;

PA_DEFINE_TYPE(RemoveAdsByInstallGame, "RemoveAdsByInstallGame",
               "services.RemoveAdsByInstallGame") {
    b.Field("_panel", &RemoveAdsByInstallGame::_panel);
    b.Field("_IconGame", &RemoveAdsByInstallGame::_IconGame);
    b.Method("Show", &RemoveAdsByInstallGame::Show);
    b.Method("Close", &RemoveAdsByInstallGame::Close);
    b.Method("EnterLink", &RemoveAdsByInstallGame::EnterLink);
    b.Method("CheckAppInstall", &RemoveAdsByInstallGame::CheckAppInstall);
}

namespace {
// Null covers both a missing house-ad component and an empty catalogue, so callers need a single
// test.
const ClassMyAds* FirstRecord() {
    MyAds* ads = MyAds::GetInstance();
    return ads && ads->_numberAds >= 1 ? ads->Record(0) : nullptr;
}
}  // namespace

// The latest instance to wake takes over the handle.
void RemoveAdsByInstallGame::Awake() { _current = this; }

void RemoveAdsByInstallGame::OnDestroy() {
    // Clears the handle only if it still points here, so destroying an older instance does not
    // drop a newer one.
    if (_current.Get() == this) _current = nullptr;
}

void RemoveAdsByInstallGame::Start() {
    _timeCurent = 0;
    ShowFirstRecordIcon();
    if (engine::GameObject* panel = _panel.Get()) panel->SetActive(false);
}

bool RemoveAdsByInstallGame::PanelShown() const {
    engine::GameObject* panel = _panel.Get();
    return panel && panel->activeSelf();
}

// Without a record or a loaded icon the image keeps its current sprite, so this can be called
// repeatedly at no risk to what is shown.
void RemoveAdsByInstallGame::ShowFirstRecordIcon() {
    MyAds* ads = MyAds::GetInstance();
    if (!ads || !FirstRecord() || !ads->HasIcon(0)) return;
    if (engine::Image* icon = _IconGame.Get()) icon->sprite = ads->Icon(0);
}

void RemoveAdsByInstallGame::Show() {
    if (engine::GameObject* panel = _panel.Get()) panel->SetActive(true);
    ShowFirstRecordIcon();
}

void RemoveAdsByInstallGame::Update() {
    if (!PanelShown()) return;
    // The icon may arrive while the panel is up.
    _timeCurent += engine::World::Current().time().deltaTime;
    // Time adds up only while the panel is shown: with 0.5 s frames the sixth one reaches 3 and
    // retries. Show does not reset the sum, so the first retry after reopening may come sooner.
    if (_timeCurent < _MAX_TIME) return;
    _timeCurent = 0;
    ShowFirstRecordIcon();
}

void RemoveAdsByInstallGame::EnterLink() {
    const ClassMyAds* record = FirstRecord();
    if (!engine::Network::IsReachable() || !record) {
        MyTipView::ShowTips("Please connect network!", 2);
        return;
    }
    engine::Application::OpenURL(record->_link);
}

void RemoveAdsByInstallGame::CheckAppInstall() {
    const ClassMyAds* record = FirstRecord();
    if (!record) {
        MyTipView::ShowTips("Please connect network!", 2);
        return;
    }
    // Installed means that the system can launch the record's package; having opened the link does
    // not count.
    if (!engine::Packages::HasLaunchIntent(record->_PackName)) {
        MyTipView::ShowTips("You must installed this game!", 2);
        return;
    }
    MyTipView::ShowTips("Full screen Ads Removed!", 2);
    // The flag is set on the live facade and no preference is written here.
    if (AdsAll* facade = AdsAll::Instance.Get()) facade->_removeFullScreenIn1Section = true;
    Close();
}

void RemoveAdsByInstallGame::Close() {
    if (engine::GameObject* panel = _panel.Get()) panel->SetActive(false);
}

}  // namespace services
