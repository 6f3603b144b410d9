/*
 * Downloads the house-ad catalogue, shows its records in on-screen slots and in a list panel, and
 * opens or launches the application the player taps. InitAds starts LoadCatalogue, which reads one
 * record a frame and starts a LoadIcon task for it. Update then works from one timer: it reloads
 * an empty catalogue, retries missing icons, or rotates the slots once the icon count matches the
 * record count. The record vectors share one index, and generation_ tells icon tasks of an earlier
 * load to stop. Taps find their record through _indexAds, idadsbanner or the position in the list.
 */
#include "services/house_ads/my_ads.h"

#include "engine/analytics/analytics.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/net/web_request.h"
#include "engine/platform/application.h"
#include "engine/platform/network.h"
#include "engine/platform/packages.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/ads/ads_all.h"
#include "services/house_ads/catalogue_parser.h"
#include "services/house_ads/next_record.h"
#include "services/house_ads/owned_keys.h"
#include "services/hub/main_all.h"
#include "services/settings/data_game.h"
#include "services/toast/my_tip_view.h"

namespace services {

engine::Handle<MyAds> MyAds::instance;

PA_DEFINE_TYPE(MyAds, "MyAds", "services.MyAds") {
    b.Field("_WERE_APP_APPEAR", &MyAds::_WERE_APP_APPEAR);
    b.Field("_ListGame", &MyAds::_ListGame);
    b.Field("ObjectVideoAds", &MyAds::ObjectVideoAds);
    b.Field("_warning", &MyAds::_warning);
    b.Method("Show", &MyAds::Show);
    b.Method("Hide", &MyAds::Hide);
    b.Method("HideAll", &MyAds::HideAll);
    b.Method("ShowBanner", &MyAds::ShowBanner);
    b.Method("HideBanner", &MyAds::HideBanner);
    b.Method("ShowDelay", &MyAds::ShowDelay);
    b.Method("ClickMyads", &MyAds::ClickMyads);
    b.Method("ClickMyadsBanner", &MyAds::ClickMyadsBanner);
    b.Method("checkObject", &MyAds::checkObject);
    b.Method("AppearWarningNetwork", &MyAds::AppearWarningNetwork);
    b.Method("InitAds", &MyAds::InitAds);
}

MyAds* MyAds::GetInstance() {
    // The search below covers calls made before Awake has set the handle. Null comes back when
    // there is no world or no such object in it.
    if (MyAds* ads = instance.Get()) return ads;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    return dynamic_cast<MyAds*>(world->FindObjectOfType(StaticType()));
}

void MyAds::Awake() { instance = this; }

void MyAds::OnDestroy() {
    // A newer object may already have replaced this one in the handle, and must stay there.
    if (instance.Get() == this) instance = nullptr;
}

void MyAds::Start() {
    _indexAds = 0;
    _timeRefesh = 0;
    _numAdsLoaded = 0;
    _APP_APPEAR_Image.clear();
    _APP_APPEAR_Text.clear();
    // Both lists get one entry per slot, even when the slot or its children are missing, so one
    // slot number fits _WERE_APP_APPEAR and both lists. The picture is expected on child 0 and the
    // name on child 1.
    for (const auto& slot : _WERE_APP_APPEAR) {
        engine::Image* image = nullptr;
        engine::Text* text = nullptr;
        if (engine::GameObject* o = slot.Get()) {
            engine::Transform* t = o->transform();
            if (t->childCount() > 0 && t->GetChild(0))
                image = t->GetChild(0)->gameObject()->GetComponent<engine::Image>();
            if (t->childCount() > 1 && t->GetChild(1))
                text = t->GetChild(1)->gameObject()->GetComponent<engine::Text>();
        }
        _APP_APPEAR_Image.emplace_back(image);
        _APP_APPEAR_Text.emplace_back(text);
    }
    IsFinishInitAdsFirstinit = false;
    InitAds();
}

// ---- records ----

const ClassMyAds* MyAds::Record(int record) const {
    // Callers pass indexes that may be -1 or left from a longer catalogue; null tells them there
    // is no such record.
    if (record < 0 || record >= static_cast<int>(MyAdsClass.size())) return nullptr;
    return &MyAdsClass[record];
}

engine::SpritePtr MyAds::Icon(int record) const {
    if (record < 0 || record >= static_cast<int>(_SpriteAdsGame.size())) return nullptr;
    // Null also for a valid record whose icon has not arrived or was refused.
    return _SpriteAdsGame[record];
}

bool MyAds::HasIcon(int record) const { return Icon(record) != nullptr; }

int MyAds::CountIcons() const {
    int n = 0;
    for (const auto& s : _SpriteAdsGame)
        if (s) ++n;
    return n;
}

int MyAds::IndexShowAdsAfterCheckInstall(int start) const {
    return services::IndexShowAdsAfterCheckInstall(start, isAppInstall);
}

// ---- catalogue ----

void MyAds::InitAds() {
    // Stopping the old load keeps two of them from filling the vectors at once. Icon tasks run on
    // their own and are not held in loadTask_; the generation number ends those.
    loadTask_.Stop();
    loadTask_ = engine::StartTask(this, LoadCatalogue());
}

engine::Task MyAds::LoadCatalogue() {
    co_await engine::Wait::EndOfFrame();
    // Zero marks the catalogue as absent while it loads. The old records stay in MyAdsClass until
    // the new text arrives, so code that must not use them checks _numberAds too. On a failed or
    // refused download it stays 0, which makes Update try again.
    _numberAds = 0;
    // From here icon tasks of the previous load see a different number after their next wait and
    // leave.
    uint64_t generation = ++generation_;
    auto request = engine::WebRequest::Get(DataGame::url);
    co_await request->Send();
    if (request->isNetworkError() || request->isHttpError()) {
        engine::Log::Warning(
            engine::Concat("House ads: the catalogue could not be loaded: ", request->error()));
        co_return;
    }
    // Checked before the text is copied or split, so an oversized download costs no parsing.
    if (const std::string over = CatalogueOverBounds(request->text()); !over.empty()) {
        engine::Log::Warning(engine::Concat("House ads: the catalogue is refused: ", over));
        request->Release();
        co_return;
    }
    Parse = request->text();
    StringGame = SplitCatalogueRecords(Parse);
    size_t n = StringGame.size();
    // The four vectors are resized together because the code checks an index against one and then
    // uses it in another. The old icons are dropped here.
    MyAdsClass.assign(n, ClassMyAds{});
    _SpriteAdsGame.assign(n, nullptr);
    isAppInstall.assign(n, false);
    isAppInstall__Check.assign(n, false);
    // From here Record(i) answers for the full range, but a record stays blank until its turn in
    // the loop below.
    _numberAds = static_cast<int>(n);
    // One record a frame, so a long catalogue never stalls a frame.
    for (size_t i = 0; i < n; ++i) {
        ReadRecord(static_cast<int>(i));
        // The record must be read first, since the icon task takes its address from it.
        engine::StartTask(this, LoadIcon(static_cast<int>(i), generation));
        co_await engine::Wait::NextFrame();
    }
    request->Release();
    // Reached only after a full read; it lets Update start retrying icons that failed.
    IsFinishInitAdsFirstinit = true;
}

void MyAds::ReadRecord(int i) {
    ClassMyAds record = ParseCatalogueRecord(StringGame[i], i);
    RemoteAdSettings remote;
    ApplyRemoteSettings(record, i, remote);
    // The flags are false when the bonus was not a number, so a damaged record leaves the current
    // settings alone.
    if (remote.hasFirstDelay)
        AdsAll::firstDelayBetweenInterstitial = remote.firstDelayBetweenInterstitial;
    if (remote.activateNative) MainAll::_isActiveNatice = true;
    if (remote.hasDelay) AdsAll::delayBetweenInterstitial = remote.delayBetweenInterstitial;
    if (remote.hasLockAll) MainAll::Set_isLockAllGame(remote.lockAllGame);
    // A downloaded key must not read the player's own stored values.
    if (IsSystemOwnedKey(record._dbName))
        engine::Log::Warning(
            engine::Concat("House ads: record ", i, " has the key '", record._dbName,
                           "', which is not a record's own; its state is not read"));
    else
        record._StateSave = engine::Prefs::GetInt(record._dbName, 0);
    // Stored whatever the checks above found, so a record with a refused key still appears, with a
    // state of 0.
    MyAdsClass[i] = std::move(record);
}

engine::Task MyAds::LoadIcon(int i, uint64_t generation) {
    // Makes a retry cheap: ReloadIcons calls this for records in turn, and those that have their
    // icon stop here.
    if (generation != generation_ || HasIcon(i) || !Record(i)) co_return;
    auto request = engine::WebRequest::Get(MyAdsClass[i]._LinkImage);
    co_await request->Send();
    // The vectors may have been refilled during the wait, and index i could now be another record
    // or none.
    if (generation != generation_) co_return;
    if (request->isNetworkError() || request->isHttpError()) {
        engine::Log::Warning(
            engine::Concat("House ads: icon ", i, " could not be loaded: ", request->error()));
    } else if (request->bytes().size() > kMaxIconBytes) {
        engine::Log::Warning(engine::Concat("House ads: icon ", i, " is ", request->bytes().size(),
                                            " bytes, over the cap; refused"));
    } else if (engine::TexturePtr texture =
                   engine::Texture2D::Decode(request->bytes(), kMaxIconPixels)) {
        // The sprite covers the whole texture.
        engine::Rect whole(0, 0, static_cast<float>(texture->width()),
                           static_cast<float>(texture->height()));
        _SpriteAdsGame[i] = engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, 100.0f);
        // Record 0's icon goes into every slot as soon as it arrives, so the slots have a picture
        // before the rotation begins.
        if (i == 0)
            for (auto& image : _APP_APPEAR_Image)
                if (engine::Image* img = image.Get()) img->sprite = _SpriteAdsGame[0];
    } else {
        engine::Log::Warning(
            engine::Concat("House ads: icon ", i, " is not an image that can be used; refused"));
    }
    request->Release();
    co_await engine::Wait::EndOfFrame();
    // A failed icon still reaches this point, so the install check does not depend on the picture.
    // The check flag keeps a retry from repeating the query and logging the event again.
    if (generation != generation_ || !Record(i) || isAppInstall__Check[i]) co_return;
    if (engine::Packages::HasLaunchIntent(MyAdsClass[i]._PackName)) {
        isAppInstall[i] = true;
        engine::Analytics::LogEvent("Myads", "CheckMyAds", "OK" + MyAdsClass[i]._dbName);
    } else {
        // The result feeds IndexShowAdsAfterCheckInstall and decides whether the list may launch
        // the application.
        isAppInstall[i] = false;
    }
    isAppInstall__Check[i] = true;
}

engine::Task MyAds::ReloadIcons(uint64_t generation) {
    for (int i = 0; i < _numberAds; ++i) {
        // Spreads the retries over frames, one record each.
        co_await engine::Wait::EndOfFrame();
        if (generation != generation_) co_return;
        engine::StartTask(this, LoadIcon(i, generation));
        // _numAdsLoaded is the count Update took when it started this task, not a live one. When
        // it was already complete, the first round ends here.
        if (_numAdsLoaded == _numberAds) {
            ShowFirstAdsAfterCheckAppIsInstallAtFirstFInishLoaddAllAds();
            co_return;
        }
    }
    // Allows another retry round. The early returns skip this: a complete set needs no more
    // rounds, and a newer load sets the flag itself.
    IsFinishInitAdsFirstinit = true;
}

// ---- the update loop ----

void MyAds::Update() {
    // One timer serves three states with different limits: 120 with no catalogue, 15 between
    // rotations, 20 between icon retries.
    _timeRefesh += engine::World::Current().time().deltaTime;
    if (_numberAds == 0) {
        // Covers a failed, refused or empty catalogue alike. Resetting the timer gives the new
        // load another 120 before it is replaced.
        if (_timeRefesh >= 120) {
            IsFinishInitAdsFirstinit = false;
            InitAds();
            _timeRefesh = 0;
        }
    } else if (_numAdsLoaded == _numberAds) {
        if (_timeRefesh >= 15) {
            _timeRefesh = 0;
            // Both indexes come from the install results. One that fits no record leaves the slots
            // unchanged, because PutIntoSlot checks it.
            _indexAds = IndexShowAdsAfterCheckInstall(_indexAds + 1);
            for (int slot = 0; slot < _SHOW_Banner; ++slot) PutIntoSlot(slot, _indexAds);
            // The banner gets the choice after the main one, and its index is kept apart so that a
            // banner tap opens what the banner shows.
            idadsbanner = IndexShowAdsAfterCheckInstall(_indexAds + 1);
            PutIntoSlot(_SHOW_Banner, idadsbanner);
        }
    } else if (_timeRefesh >= 20 && IsFinishInitAdsFirstinit && engine::Network::IsReachable()) {
        // While the network is down the timer keeps growing, so a retry starts on the first frame
        // it is back.
        _timeRefesh = 0;
        IsFinishInitAdsFirstinit = false;
        engine::StartTask(this, ReloadIcons(generation_));
        // The icons are counted only here. With 5 records whose icons all arrive at once, the
        // count stays 0 until 20 has passed, then becomes 5, and the rotation branch takes over.
        // One missing icon keeps the retries going instead.
        _numAdsLoaded = CountIcons();
        if (_numAdsLoaded == _numberAds)
            ShowFirstAdsAfterCheckAppIsInstallAtFirstFInishLoaddAllAds();
    }
}

void MyAds::PutIntoSlot(int slot, int record) {
    // The scene may have fewer slots than the constants name; the extra ones are ignored.
    if (slot < 0 || slot >= static_cast<int>(_APP_APPEAR_Image.size())) return;
    if (engine::SpritePtr icon = Icon(record))
        if (engine::Image* image = _APP_APPEAR_Image[slot].Get()) image->sprite = icon;
    if (const ClassMyAds* r = Record(record))
        if (engine::Text* text = _APP_APPEAR_Text[slot].Get()) text->set_text(r->_Name);
}

void MyAds::ShowFirstAdsAfterCheckAppIsInstallAtFirstFInishLoaddAllAds() {
    if (_numberAds <= 0) return;
    // Sets what ClickMyads opens, to match the two slots filled below.
    _indexAds = IndexShowAdsAfterCheckInstall(0);
    // Slot 0 keeps record 0's icon until the first rotation.
    PutIntoSlot(_SHOW_MIDLE_RIGHT, _indexAds);
    PutIntoSlot(_SHOW_MIDLE_MAIN, _indexAds);
}

// ---- slots ----

void MyAds::SetSlotActive(int slot, bool active) {
    if (slot < 0 || slot >= static_cast<int>(_WERE_APP_APPEAR.size())) return;
    if (engine::GameObject* o = _WERE_APP_APPEAR[slot].Get()) o->SetActive(active);
}

void MyAds::Show(int slot) {
    // The banner is left as it is unless it is the slot asked for. A slot out of range, such as
    // -1, just hides the others.
    SetSlotActive(slot, true);
    for (int i = 0; i < static_cast<int>(_WERE_APP_APPEAR.size()); ++i)
        if (i != slot && i != _SHOW_Banner) SetSlotActive(i, false);
}

void MyAds::Hide(int slot) { SetSlotActive(slot, false); }

void MyAds::HideAll() {
    for (int i = 0; i < static_cast<int>(_WERE_APP_APPEAR.size()); ++i)
        if (i != _SHOW_Banner) SetSlotActive(i, false);
}

void MyAds::ShowBanner() { SetSlotActive(_SHOW_Banner, true); }
void MyAds::HideBanner() { SetSlotActive(_SHOW_Banner, false); }

engine::Task MyAds::ShowDelayIE(int slot) {
    // Hides only the slots numbered below the new one: for slot 2 that is 0 and 1, less the
    // banner. Higher slots keep their state, unlike in Show.
    for (int i = 0; i < slot && i < static_cast<int>(_WERE_APP_APPEAR.size()); ++i)
        if (i != _SHOW_Banner) SetSlotActive(i, false);
    // The new slot appears one frame after the others have gone.
    co_await engine::Wait::NextFrame();
    SetSlotActive(slot, true);
}

void MyAds::ShowDelay(int slot) { engine::StartTask(this, ShowDelayIE(slot)); }

void MyAds::AppearWarningNetwork(bool show) {
    if (engine::GameObject* w = _warning.Get()) w->SetActive(show);
}

// ---- taps ----

void MyAds::OpenRecordLink(int record, const char* parameter) {
    const ClassMyAds* r = Record(record);
    // No network, no catalogue and no such record give the player the same message, and nothing is
    // logged as a click.
    if (!engine::Network::IsReachable() || _numberAds < 1 || !r) {
        MyTipView::ShowTips("Please connect network!", 2);
        return;
    }
    engine::Analytics::LogEvent("Myads", parameter, r->_dbName);
    engine::Application::OpenURL(r->_link);
}

void MyAds::ClickMyads() { OpenRecordLink(_indexAds, "CLickSquare"); }
void MyAds::ClickMyadsBanner() { OpenRecordLink(idadsbanner, "CLickBanner"); }

void MyAds::LaunchFromList(int i) {
    // The index is used unchecked, so the caller must have tested it against the records, as
    // checkObject does. An entry not known to be installed ignores the tap.
    if (!isAppInstall[i]) return;
    ClassMyAds& r = MyAdsClass[i];
    engine::Packages::Launch(r._PackName);
    if (r._StateSave != 0) return;
    // Set before the key check, so a refused key is reported on the first launch and not again
    // until the catalogue is reloaded.
    r._StateSave = 1;
    // A downloaded key must not overwrite the player's own stored values.
    if (IsSystemOwnedKey(r._dbName))
        engine::Log::Warning(
            engine::Concat("House ads: record ", i, " has the key '", r._dbName,
                           "', which is not a record's own; its state is not stored"));
    else
        engine::Prefs::SetInt(r._dbName, 1);
}

void MyAds::checkObject(engine::GameObject* touched) {
    if (!touched) return;
    if (engine::GameObject* list = _ListGame.Get()) {
        engine::Transform* panel = list->transform();
        engine::Transform* t = touched->transform();
        for (int i = 0; i < panel->childCount(); ++i) {
            engine::Transform* child = panel->GetChild(i);
            if (!child) continue;
            engine::Transform* first = child->childCount() > 0 ? child->GetChild(0) : nullptr;
            // An entry answers on itself or on its first child, and the two do different things:
            // the entry opens the link, the child launches the installed application.
            if (t != child && t != first) continue;
            // The panel may hold more children than there are records, or
            // the catalogue may not have arrived yet.
            if (i >= _numberAds || i >= static_cast<int>(MyAdsClass.size())) {
                engine::Log::Warning(engine::Concat("House ads: list entry ", i, " has no record (",
                                                    _numberAds, " records); tap ignored"));
                break;
            }
            if (t == child)
                engine::Application::OpenURL(MyAdsClass[i]._link);
            else
                LaunchFromList(i);
            // Leaves just the loop; the name checks below still run for the same object.
            break;
        }
    }
    if (touched->name() == "AdsVideo") {
        // The offer is hidden whether or not an ad facade exists to show the video.
        if (engine::GameObject* offer = ObjectVideoAds.Get()) offer->SetActive(false);
        if (AdsAll* facade = AdsAll::Instance.Get()) facade->ShowVideo();
    } else if (touched->name() == "IconCloseMyAds") {
        // Closes the list panel only: hiding the house-ad object itself would
        // stop the slots and the catalogue for the rest of the run.
        CloseListGame();
    }
}

namespace {
// The list's panel: `_ListGame` itself, or the ancestor that sits directly
// under the house-ad object (the panel with the list's heading and close icon).
engine::GameObject* PanelOfList(engine::GameObject* list, engine::GameObject* houseAds) {
    // With the list at house ads / panel / scroll / list, the walk stops at the panel. A list
    // directly under the house-ad object is its own panel, and so is one that has no such
    // ancestor, where the walk ends at the root.
    if (!list) return nullptr;
    engine::Transform* t = list->transform();
    while (t->parent() && t->parent()->gameObject() != houseAds) t = t->parent();
    return t->parent() ? t->gameObject() : list;
}
}  // namespace

void MyAds::ShowListGame() {
    engine::GameObject* list = _ListGame.Get();
    if (!list) return;
    engine::Transform* entries = list->transform();
    for (int i = 0; i < entries->childCount(); ++i) {
        engine::Transform* entry = entries->GetChild(i);
        // The first test matters during a reload, when _numberAds is 0 but the old records are
        // still held: the entries are then hidden.
        const ClassMyAds* record = i < _numberAds ? Record(i) : nullptr;
        // Set both ways, so entries hidden for a short catalogue come back when a longer one
        // arrives.
        entry->gameObject()->SetActive(record != nullptr);
        if (!record) continue;
        // An entry without its icon yet keeps the picture it has. Opening the list again picks up
        // icons that arrived later.
        if (engine::Transform* icon = entry->childCount() > 0 ? entry->GetChild(0) : nullptr)
            if (engine::Image* image = icon->gameObject()->GetComponent<engine::Image>(); image && HasIcon(i))
                image->sprite = Icon(i);
        if (engine::Transform* name = entry->childCount() > 1 ? entry->GetChild(1) : nullptr)
            if (engine::Text* text = name->gameObject()->GetComponent<engine::Text>())
                text->set_text(record->_Name);
    }
    // Shown last, after the entries are filled.
    if (engine::GameObject* panel = PanelOfList(list, gameObject())) panel->SetActive(true);
}

void MyAds::CloseListGame() {
    // Hides the same object ShowListGame showed, which may be an ancestor of the list.
    if (engine::GameObject* panel = PanelOfList(_ListGame.Get(), gameObject())) panel->SetActive(false);
}

bool MyAds::ListGameShown() const {
    engine::GameObject* panel = PanelOfList(_ListGame.Get(), gameObject());
    // Asks for the state in the hierarchy, so a panel that is on under a hidden parent counts as
    // not shown.
    return panel && panel->activeInHierarchy();
}

}  // namespace services
