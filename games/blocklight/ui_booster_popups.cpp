/*
 * Runs the booster popups: picking boosters before a level, announcing an unlocked one, the shop,
 * the charge offers and the timing of the store reminder. A press on a booster button toggles it,
 * raises the event the locked-level note listens to, or leads to the shop. UI_PopupRelayer
 * remembers which popup the shop should give way to once it has closed. The pre-level popup
 * records the player's decision, starts closing, and carries the decision out in
 * CloseAnimationComplete. Charges and level progress are kept by PlayerData and BoosterService, so
 * popups read them afresh when set up.
 */
#include "games/blocklight/ui_booster_popups.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/platform/clock.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "games/blocklight/boosters.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/singletons.h"
#include "games/blocklight/skins_ui.h"
#include "games/blocklight/sprite_assets.h"
#include "games/blocklight/ui_game_ended.h"

namespace blocklight {

PA_DEFINE_TYPE(UI_PopupRelayer, "UI_PopupRelayer", "blocklight.UI_PopupRelayer") {
    b.Field("IsOnHold", &UI_PopupRelayer::IsOnHold);
}
PA_DEFINE_TYPE(UI_BoosterButton, "UI_BoosterButton", "blocklight.UI_BoosterButton") {
    b.Field("boosterCharges", &UI_BoosterButton::boosterCharges);
    b.Field("boosterType", &UI_BoosterButton::boosterType);
    b.Field("boosterFrame", &UI_BoosterButton::boosterFrame);
    b.Field("boosterIcon", &UI_BoosterButton::boosterIcon);
    b.Field("statusIcon", &UI_BoosterButton::statusIcon);
    b.Field("iconParticles", &UI_BoosterButton::iconParticles);
    b.Field("isSelected", &UI_BoosterButton::isSelected);
    b.Method("OnButtonSelected", &UI_BoosterButton::OnButtonSelected);
}
PA_DEFINE_TYPE(UI_BoosterLockedText, "UI_BoosterLockedText", "blocklight.UI_BoosterLockedText") {
    b.Field("unlockText", &UI_BoosterLockedText::unlockText);
    b.Field("explanation", &UI_BoosterLockedText::explanation);
}
PA_DEFINE_TYPE(UI_PreLevelPopup, "UI_PreLevelPopup", "blocklight.UI_PreLevelPopup") {
    b.Field("boosterButtons", &UI_PreLevelPopup::boosterButtons);
    b.Field("selectLevelNext", &UI_PreLevelPopup::selectLevelNext);
    b.Field("selectLevelPrevious", &UI_PreLevelPopup::selectLevelPrevious);
    b.Field("progressBar", &UI_PreLevelPopup::progressBar);
    b.Field("starsBar", &UI_PreLevelPopup::starsBar);
    b.Field("progressDisplay", &UI_PreLevelPopup::progressDisplay);
    b.Field("newLevelText", &UI_PreLevelPopup::newLevelText);
    b.Field("levelNumberText", &UI_PreLevelPopup::levelNumberText);
    b.Field("stars", &UI_PreLevelPopup::stars);
    b.Field("currentSelectLevel", &UI_PreLevelPopup::currentSelectLevel);
    b.Method("SelectLevel", &UI_PreLevelPopup::SelectLevel);
    b.Method("OnConfirmLevelStart", &UI_PreLevelPopup::OnConfirmLevelStart);
    b.Method("OnBackSelected", &UI_PreLevelPopup::OnBackSelected);
    b.Method("RequestGetMore", &UI_PreLevelPopup::RequestGetMore);
    b.Method("RequestBoosterStore", &UI_PreLevelPopup::RequestBoosterStore);
}
PA_DEFINE_TYPE(UI_BoosterUnlocked, "UI_BoosterUnlocked", "blocklight.UI_BoosterUnlocked") {
    b.Field("boosterNameText", &UI_BoosterUnlocked::boosterNameText);
    b.Field("boosterDescription", &UI_BoosterUnlocked::boosterDescription);
    b.Field("boosterImage", &UI_BoosterUnlocked::boosterImage);
    b.Field("boosterSmallIcon", &UI_BoosterUnlocked::boosterSmallIcon);
    b.Field("tryItNowButton", &UI_BoosterUnlocked::tryItNowButton);
    b.Field("backHomeButton", &UI_BoosterUnlocked::backHomeButton);
    b.Method("OnTryItNowSelected", &UI_BoosterUnlocked::OnTryItNowSelected);
    b.Method("OnBackSelected", &UI_BoosterUnlocked::OnBackSelected);
}
PA_DEFINE_TYPE(UI_BoosterShopPopup, "UI_BoosterShopPopup", "blocklight.UI_BoosterShopPopup") {
    b.Field("scrollRect", &UI_BoosterShopPopup::scrollRect);
    b.Method("OnBackButton", &UI_BoosterShopPopup::OnBackButton);
}
PA_DEFINE_TYPE(UI_BoosterTryButton, "UI_BoosterTryButton", "blocklight.UI_BoosterTryButton") {
    b.Field("boosterType", &UI_BoosterTryButton::boosterType);
    b.Method("OnRvAttempted", &UI_BoosterTryButton::OnRvAttempted);
}
PA_DEFINE_TYPE(UI_BoosterRVOffer, "UI_BoosterRVOffer", "blocklight.UI_BoosterRVOffer") {
    b.Field("boosterType", &UI_BoosterRVOffer::boosterType);
    b.Field("isRandomBooster", &UI_BoosterRVOffer::isRandomBooster);
    b.Field("boosterIcon", &UI_BoosterRVOffer::boosterIcon);
    b.Field("boosterDescription", &UI_BoosterRVOffer::boosterDescription);
    b.Field("boosterName", &UI_BoosterRVOffer::boosterName);
    b.Method("OnRvAttempted", &UI_BoosterRVOffer::OnRvAttempted);
    b.Method("OnGoToShop", &UI_BoosterRVOffer::OnGoToShop);
}
PA_DEFINE_TYPE(ShopHolder, "ShopHolder", "blocklight.ShopHolder") {
    b.Field("boosterShopButton", &ShopHolder::boosterShopButton);
    b.Method("OpenBoosterShop", &ShopHolder::OpenBoosterShop);
    b.Method("OpenBoosterShopWithPopupOnHold", &ShopHolder::OpenBoosterShopWithPopupOnHold);
}

namespace {
const engine::Color kGrey(0.45f, 0.47f, 0.55f, 1);
const engine::Color kGold(1, 0.84f, 0.29f, 1);
const engine::Color kFrame(0.24f, 0.27f, 0.36f, 1);

// Accepts null, so callers can pass an unset handle or a component lookup that found nothing.
void Tint(engine::Image* image, engine::Color c) {
    if (image) image->color = c;
}
}  // namespace

// ---- relay ----

UI_PopupRelayer* UI_PopupRelayer::Instance() { return Singleton<UI_PopupRelayer>::FindOrCreate(); }
void UI_PopupRelayer::Awake() { Singleton<UI_PopupRelayer>::Register(this); }
void UI_PopupRelayer::OnDestroy() { Singleton<UI_PopupRelayer>::Unregister(this); }

// There is a single slot, so a second call replaces the popup held before it.
void UI_PopupRelayer::PutPopupOnHold(CanvasController::Popups popup) {
    popUpOnHold = popup;
    IsOnHold = true;
}

// Clears the flag but not the slot, so the answer means something only while IsOnHold was true.
CanvasController::Popups UI_PopupRelayer::PullPopupOnHold() {
    IsOnHold = false;
    return popUpOnHold;
}

void UI_PopupRelayer::OpenOnHoldPopup() {
    if (!IsOnHold) return;
    // The game-ended popup is told before it opens that this is a return, not its first showing.
    if (popUpOnHold == CanvasController::Popups::GameEnded)
        if (UI_GameEnded* ended = CanvasController::GetPopup<UI_GameEnded>()) ended->SetFirstTimeOpen(false);
    CanvasController::Open(popUpOnHold);
    IsOnHold = false;
}

// ---- booster buttons ----

engine::Event<int>& UI_BoosterButton::UI_BoosterButtonLockedAtLevel() {
    // Created on first use and shared by all buttons, so listeners can subscribe before any button
    // exists.
    static engine::Event<int> event;
    return event;
}
engine::Event<UI_BoosterButton*>& UI_BoosterButton::UI_BoosterButtonSelected() {
    static engine::Event<UI_BoosterButton*> event;
    return event;
}

// Sets the button up for one showing of the popup. The order of the tests matters: a locked
// booster looks disabled whatever its charges, and a forced one looks selected even with 0
// charges, where an ordinary one would offer more.
void UI_BoosterButton::InitButton(bool active, bool forceSelected, int charges, UI_PreLevelPopup* popup) {
    popup_ = popup;
    isActive = active;
    isForceSelected = forceSelected;
    remainingCharges = charges;
    isSelected = forceSelected;
    if (!active) SetLook(Look::Disabled);
    else if (forceSelected) SetLook(Look::Selected);
    else if (charges <= 0) SetLook(Look::AddMore);
    else SetLook(Look::Enabled);
}

void UI_BoosterButton::OnButtonSelected() {
    // A forced booster cannot be switched off by hand.
    if (isForceSelected) return;
    if (!isActive) {
        // The button does not know the note that explains the lock; it only announces the level,
        // and UI_BoosterLockedText picks it up.
        UI_BoosterButtonLockedAtLevel().Raise(BoosterService::Current().GetBoosterUnlockLevel(boosterType));
        return;
    }
    // Nothing to spend, so the press goes to the shop through the popup that InitButton was given.
    if (remainingCharges <= 0) {
        if (popup_) popup_->RequestBoosterStore();
        return;
    }
    // The toggle goes through the look, because SetLook is also what updates isSelected for these
    // two looks.
    SetLook(isSelected ? Look::Deselected : Look::Selected);
}

void UI_BoosterButton::SetLook(Look look) {
    look_ = look;
    // The badge and the charge count take turns: a locked, selected or empty booster shows the
    // badge, the other looks show the number.
    const bool statusShown = look == Look::Disabled || look == Look::Selected || look == Look::AddMore;
    if (statusIcon) {
        statusIcon->gameObject()->SetActive(statusShown);
        if (auto* label = statusIcon->gameObject()->GetComponentInChildren<engine::Text>())
            label->set_text(look == Look::Disabled ? "L" : (look == Look::Selected ? "OK" : "+"));
    }
    if (boosterCharges) {
        boosterCharges->gameObject()->SetActive(!statusShown);
        boosterCharges->set_text(std::to_string(remainingCharges));
    }
    // Deselected leaves the icon alone: it can only follow Selected, which has already made it
    // white.
    if (look == Look::Disabled || look == Look::AddMore) Tint(boosterIcon.Get(), kGrey);
    else if (look != Look::Deselected) Tint(boosterIcon.Get(), engine::Color::white);
    Tint(boosterFrame.Get(), look == Look::Selected ? kGold : kFrame);
    if (iconParticles) iconParticles->SetActive(look == Look::Selected);
    // The remaining looks leave isSelected as InitButton set it.
    if (look == Look::Selected) isSelected = true;
    if (look == Look::Deselected) isSelected = false;
}

// ---- the locked-at-level note ----

void UI_BoosterLockedText::OnEnable() {
    // The token is kept for OnDisable; without the removal the shared event would go on calling
    // into this object.
    token_ = UI_BoosterButton::UI_BoosterButtonLockedAtLevel().Add([this](int level) { OnLockedAtLevel(level); });
}
void UI_BoosterLockedText::OnDisable() { UI_BoosterButton::UI_BoosterButtonLockedAtLevel().Remove(token_); }

void UI_BoosterLockedText::OnLockedAtLevel(int level) {
    if (unlockText) unlockText->set_text("Unlocks at level " + std::to_string(level));
    // While the note is up, a further press changes its text but starts no second timer. A press 2
    // seconds in therefore shows the new level for only the remaining half second.
    if (ShowExpl) return;
    ShowExpl = true;
    if (explanation) explanation->SetActive(true);
    engine::StartTask(this, HideAfter(2.5f));
}

engine::Task UI_BoosterLockedText::HideAfter(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    // Reopens the gate in OnLockedAtLevel, so the next press can show the note again.
    ShowExpl = false;
    if (explanation) explanation->SetActive(false);
}

// ---- pre-level popup ----

void UI_PreLevelPopup::OnPopupEnabled() {
    // Browsing starts at the stored level; SelectLevel moves only this local copy until the popup
    // has closed.
    currentSelectLevel = PlayerData::Instance().selectedLevelIdx();
    BoosterService service = BoosterService::Current();
    // A mandatory charge forces its booster on, while the number shown is the total. The popup
    // passes itself along so that a button without charges can ask it for the shop.
    for (auto& b : boosterButtons)
        if (b)
            b->InitButton(service.IsBoosterUnlocked(b->boosterType), service.GetMandatoryBoosterAmmount(b->boosterType) > 0,
                          service.GetTotalBoosterAmmount(b->boosterType), this);
    Refresh();
}

void UI_PreLevelPopup::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    CanvasController::SetAnimationCount(0);
}

void UI_PreLevelPopup::Refresh() {
    PlayerData& data = PlayerData::Instance();
    auto best = data.GetLevelHighscore(currentSelectLevel);
    // A level without a high score shows progress, one with a high score shows stars; each branch
    // hides the other's widgets, since the same popup is redrawn while browsing.
    if (!best) {
        if (starsBar) starsBar->SetActive(false);
        if (progressBar) progressBar->SetActive(true);
        // The percentage is asked for by level number, which is one above the index: index 4 asks
        // for level 5, the number in the label below.
        int percent = data.GetCompletionPercentage(currentSelectLevel + 1);
        if (newLevelText) newLevelText->gameObject()->SetActive(percent <= 0);
        if (progressDisplay) {
            progressDisplay->gameObject()->SetActive(percent > 0);
            if (percent > 0) progressDisplay->Set(percent, 100);
        }
    } else {
        if (progressBar) progressBar->SetActive(false);
        if (starsBar) {
            // Off and on again, so that the bar is enabled anew even when it was already showing,
            // as when moving from one finished level to the next.
            starsBar->SetActive(false);
            starsBar->SetActive(true);
        }
        if (newLevelText) newLevelText->gameObject()->SetActive(false);
        for (size_t i = 0; i < stars.size(); ++i)
            if (stars[i]) {
                stars[i]->gameObject()->SetActive(false);
                stars[i]->gameObject()->SetActive(true);
                // Star i is gold when i + 1 is within the score: with 2 stars, entries 0 and 1 are
                // gold and entry 2 is grey.
                stars[i]->color = static_cast<int>(i) + 1 <= best->stars ? kGold : kGrey;
            }
    }
    // Compared with "at least", so an index beyond the unlocked level also stops the next button.
    bool atUnlocked = currentSelectLevel >= data.unlockedLevelIdx();
    if (selectLevelNext) {
        selectLevelNext->set_interactable(!atUnlocked);
        Tint(selectLevelNext->gameObject()->GetComponent<engine::Image>(), atUnlocked ? kGrey : engine::Color::white);
    }
    bool atFirst = currentSelectLevel <= 0;
    if (selectLevelPrevious) {
        selectLevelPrevious->set_interactable(!atFirst);
        Tint(selectLevelPrevious->gameObject()->GetComponent<engine::Image>(), atFirst ? kGrey : engine::Color::white);
    }
    if (levelNumberText) levelNumberText->set_text("LEVEL " + std::to_string(currentSelectLevel + 1));
}

void UI_PreLevelPopup::SelectLevel(int increment) {
    // The buttons stop at the first and the unlocked level; keep inside them.
    int unlocked = PlayerData::Instance().unlockedLevelIdx();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With level index 7 unlocked, a step of +1 from 7 stays at 7, and a step of -1 from 0 stays
    // at 0.
    currentSelectLevel = std::clamp(currentSelectLevel + increment, 0, std::max(0, unlocked));
    Refresh();
}

void UI_PreLevelPopup::OnConfirmLevelStart() {
    // A second tap during the closing animation would otherwise buy the selected boosters again.
    if (Closing()) return;
    _action = EndCloseAction::StartLevel;
    BoosterService service = BoosterService::Current();
    // Boosters are paid for only on confirmation, so toggling them or going back costs nothing.
    for (auto& b : boosterButtons)
        if (b && b->isSelected) service.PurchaseBooster(b->boosterType);
    ClosePopup();
}

void UI_PreLevelPopup::OnBackSelected() {
    // Keeps a back press during closing from overwriting a level start that was already confirmed.
    if (Closing()) return;
    _action = EndCloseAction::Home;
    ClosePopup();
}

void UI_PreLevelPopup::RequestGetMore() { RequestBoosterStore(); }

void UI_PreLevelPopup::RequestBoosterStore() {
    // Held before the shop opens; the shop's CloseAnimationComplete finds it there and brings this
    // popup back.
    UI_PopupRelayer::Instance()->PutPopupOnHold(CanvasController::Popups::PreLevelPopup);
    CanvasController::Open(CanvasController::Popups::BoosterShop);
}

void UI_PreLevelPopup::CloseAnimationComplete() {
    UI_Popup::CloseAnimationComplete();
    // Stored for either action and before the manager is asked for, so the level browsed to is
    // kept even without a manager, and StartSelectedLevel runs after the choice is in place.
    PlayerData::Instance().set_selectedLevelIdx(currentSelectLevel);
    PelodGameManager* m = PelodGameManager::Existing();
    if (!m) return;
    if (_action == EndCloseAction::StartLevel) {
        m->CleanupScene();
        m->StartSelectedLevel();
    } else {
        // Going home stops the running tweens before the cleanup, so none is left working on the
        // scene's objects while they are cleared away.
        engine::Tweens::KillAll();
        m->CleanupScene();
        CanvasController::Open(CanvasController::Panels::Menu);
    }
}

// ---- booster unlocked ----

void UI_BoosterUnlocked::InitBoosterUnlockedPopup(BoosterType type) {
    // Remembered for CloseAnimationComplete, which unlocks this type; call this before the popup
    // can close.
    booster = type;
    BoosterService service = BoosterService::Current();
    if (boosterNameText) boosterNameText->set_text(service.GetBoosterNameByType(type));
    if (boosterDescription) boosterDescription->set_text(service.GetBoosterDescriptionByType(type));
    const SpriteAssets& sprites = SpriteAssets::Instance();
    BoosterIcons icons = sprites.IconsOf(type);
    // A picture missing from the asset leaves the image as it was.
    if (boosterImage && icons.big) boosterImage->sprite = icons.big;
    if (boosterSmallIcon && icons.small) boosterSmallIcon->sprite = icons.small;
}

void UI_BoosterUnlocked::OnPopupEnabled() {
    // The choice made at an earlier showing switched both buttons off.
    if (tryItNowButton) tryItNowButton->set_interactable(true);
    if (backHomeButton) backHomeButton->set_interactable(true);
    engine::Log::Info("Start");
}

void UI_BoosterUnlocked::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    CanvasController::SetAnimationCount(0);
}

void UI_BoosterUnlocked::OnTryItNowSelected() {
    if (Closing()) return;
    // Both buttons go dead at once, so one showing takes one choice.
    if (tryItNowButton) tryItNowButton->set_interactable(false);
    if (backHomeButton) backHomeButton->set_interactable(false);
    _action = EndCloseAction::TryItNow;
    ClosePopup();
}

void UI_BoosterUnlocked::OnBackSelected() {
    if (Closing()) return;
    if (tryItNowButton) tryItNowButton->set_interactable(false);
    if (backHomeButton) backHomeButton->set_interactable(false);
    _action = EndCloseAction::Home;
    ClosePopup();
}

void UI_BoosterUnlocked::CloseAnimationComplete() {
    UI_Popup::CloseAnimationComplete();
    engine::Tweens::KillAll();
    // Unlocked before the pre-level popup opens, so its buttons are set up with the booster
    // already available and charged.
    BoosterService::Current().UnlockWithCharges(booster);
    CanvasController::Open(CanvasController::Popups::PreLevelPopup);
}

// ---- booster shop ----

engine::Event<>& UI_BoosterShopPopup::UI_BoosterShopPopupClosed() {
    static engine::Event<> event;
    return event;
}
engine::Event<>& UI_BoosterShopPopup::UI_RVButtonResolved() {
    static engine::Event<> event;
    return event;
}

namespace {
bool NoInternetShown() {
    engine::GameObject* hud = engine::World::Current().FindWithTag("noInternetHUD");
    // A world without the tagged object counts as online, and so does one whose notice sits under
    // an inactive parent.
    return hud && hud->activeInHierarchy();
}
}  // namespace

void UI_BoosterShopPopup::OnPopupEnabled() {
    // Each opening starts from the same place, wherever the list was last scrolled to.
    if (scrollRect) scrollRect->set_verticalNormalizedPosition(1);
}

void UI_BoosterShopPopup::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    CanvasController::SetAnimationCount(0);
}

void UI_BoosterShopPopup::OnBackButton() {
    UI_BoosterShopPopupClosed().Raise();
    if (!NoInternetShown() && !Closing()) ClosePopup();
}

bool UI_BoosterShopPopup::HandleBackPressed() {
    // The back key closes the shop only while no offline notice covers it.
    return NoInternetShown();
}

void UI_BoosterShopPopup::CloseAnimationComplete() {
    UI_Popup::CloseAnimationComplete();
    UI_PopupRelayer* relay = UI_PopupRelayer::Instance();
    // Runs only after the shop's own closing has finished. With nothing on hold, as after
    // OpenBoosterShop, no popup is brought back.
    if (relay->IsPopupOnHold()) relay->OpenOnHoldPopup();
}

// ---- offers ----

void UI_BoosterTryButton::OnEnable() {
    gameObject()->SetActive(true);
    // The handler captures this object, so OnDisable has to take it off the shared event again.
    token_ = UI_BoosterShopPopup::UI_RVButtonResolved().Add([this] { gameObject()->SetActive(true); });
}
void UI_BoosterTryButton::OnDisable() { UI_BoosterShopPopup::UI_RVButtonResolved().Remove(token_); }

void UI_BoosterTryButton::OnRvAttempted() {
    // Given as a mandatory charge, the kind whose count above 0 makes the pre-level popup
    // preselect the booster and lock the selection.
    PlayerData::Instance().AddMandatoryBoosterCharges(boosterType, 1);
    gameObject()->SetActive(true);
}

void UI_BoosterRVOffer::ShowButton() {
    gameObject()->SetActive(true);
    // Drawn before the texts and the picture are looked up, as all three have to describe the same
    // booster.
    if (isRandomBooster) boosterType = static_cast<BoosterType>(engine::Random::Range(0, 3));
    BoosterService service = BoosterService::Current();
    if (boosterName) boosterName->set_text(service.GetBoosterNameByType(boosterType));
    if (boosterDescription) boosterDescription->set_text(service.GetBoosterDescriptionByType(boosterType));
    engine::SpritePtr offer = SpriteAssets::Instance().IconsOf(boosterType).offer;
    if (boosterIcon && offer) boosterIcon->sprite = offer;
}

void UI_BoosterRVOffer::HideButton() { gameObject()->SetActive(false); }

void UI_BoosterRVOffer::OnRvAttempted() {
    UI_BoosterShopPopup::OnRVButtonResolved();
    PlayerData::Instance().AddMandatoryBoosterCharges(boosterType, 1);
    // Shows the offer again after the reward; a random offer draws a new type here, so the charge
    // must be added first, for the type the player saw.
    ShowButton();
}

void UI_BoosterRVOffer::OnGoToShop() {
    // Closing the shop leads back to the game-ended popup, which the relay then marks as not
    // opened for the first time.
    UI_PopupRelayer::Instance()->PutPopupOnHold(CanvasController::Popups::GameEnded);
    CanvasController::Open(CanvasController::Popups::BoosterShop);
}

void ShopHolder::OnEnable() {
    if (boosterShopButton) boosterShopButton->SetActive(BoosterService::AreBoostersActive());
}

void ShopHolder::OpenBoosterShop() {
    // Forgets a popup left on hold by an earlier visit, which would otherwise appear when this
    // shop closes.
    UI_PopupRelayer::Instance()->RemovePreviousHeldPopup();
    CanvasController::Open(CanvasController::Popups::BoosterShop);
}

void ShopHolder::OpenBoosterShopWithPopupOnHold() {
    UI_PopupRelayer::Instance()->PutPopupOnHold(CanvasController::Popups::GameEnded);
    CanvasController::Open(CanvasController::Popups::BoosterShop);
}

// ---- store reminder ----

long long StoreEnforceService::NowTicks() { return engine::Clock::LocalDateValue(); }

void StoreEnforceService::RecordFirstStart() {
    // Once the store has been shown the start time has no more use, so none is recorded.
    if (engine::Prefs::GetInt("isStoreShown", 0) == 1) return;
    // The first recorded time stands; later starts must not move it, or the wait would begin again
    // each time.
    if (!engine::Prefs::GetString("firstStartTime", "").empty()) return;
    engine::Prefs::SetString("firstStartTime", engine::Clock::TicksToText(NowTicks()));
}

long long StoreEnforceService::ElapsedMinutes(long long from, long long to) {
    // Both values are converted to UTC ticks before subtracting, so the difference is real elapsed
    // time and not one between local clock readings.
    long long ticks = engine::Clock::UtcTicksOfDateValue(to) - engine::Clock::UtcTicksOfDateValue(from);
    // Whole minutes only, the rest is cut off: 119 seconds count as 1 minute.
    return ticks / (engine::Clock::kTicksPerMillisecond * 60'000);
}

bool StoreEnforceService::IsConditionMet() {
    if (engine::Prefs::GetInt("isStoreShown", 0) != 0) return false;
    auto stored = engine::Clock::TicksFromText(engine::Prefs::GetString("firstStartTime", ""));
    if (!stored) return false;  // no start recorded (or a damaged one): not due
    // Due from the exact minute on: if 30 minutes are needed, 29 minutes 59 seconds count as 29
    // and are too early, while 30 are enough.
    return static_cast<float>(ElapsedMinutes(*stored, NowTicks())) >= elapsedTimeNeeded;
}

// Ends the reminder for good as far as this service goes: IsConditionMet answers false from now
// on, and RecordFirstStart records nothing more.
void StoreEnforceService::SetStoreShown() { engine::Prefs::SetInt("isStoreShown", 1); }

}  // namespace blocklight
