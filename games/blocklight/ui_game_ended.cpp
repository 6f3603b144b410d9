/*
 * Runs the two popups that follow a failed or finished level: a revive offer and the result
 * screen. Both stop world time when enabled, so a path that leaves them for another screen must
 * set the time scale back to 1. The offer moves from Init to Countdown and then to Revive, Retry
 * or Timeout, and Timeout leads to the result screen. The result screen records a win once, picks
 * which panels and offers to show, and does its navigation in close callbacks, after the popup has
 * gone.
 */
#include "games/blocklight/ui_game_ended.h"

#include <climits>

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/blocklight/boosters.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/safe_area.h"
#include "games/blocklight/skins.h"
#include "games/blocklight/skins_ui.h"
#include "games/blocklight/ui_booster_popups.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/pelodu_sound_manager.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/ui_game.h"
#include "games/blocklight/ui_small_popups.h"
#include "games/blocklight/win_rules.h"
#include "services/ads/ads_all.h"
#include "services/toast/my_tip_view.h"

namespace blocklight {

PA_DEFINE_TYPE(UI_GameOver, "UI_GameOver", "blocklight.UI_GameOver") {
    b.Field("maxOpenedTime", &UI_GameOver::maxOpenedTime);
    b.Field("retryButton", &UI_GameOver::retryButton);
    b.Field("reviveButton", &UI_GameOver::reviveButton);
    b.Field("state", &UI_GameOver::state);
    b.Method("Revive", &UI_GameOver::Revive);
    b.Method("Retry", &UI_GameOver::Retry);
    b.Method("TimeOut", &UI_GameOver::TimeOut);
}

PA_DEFINE_TYPE(UI_GameEnded, "UI_GameEnded", "blocklight.UI_GameEnded") {
    b.Field("newSkinsButton", &UI_GameEnded::newSkinsButton);
    b.Field("boosterOfferButton", &UI_GameEnded::boosterOfferButton);
    b.Field("wonElements", &UI_GameEnded::wonElements);
    b.Field("lostElements", &UI_GameEnded::lostElements);
    b.Field("title", &UI_GameEnded::title);
    b.Field("lastLevelWinPanel", &UI_GameEnded::lastLevelWinPanel);
    b.Field("anyLevelWinPanel", &UI_GameEnded::anyLevelWinPanel);
    b.Field("progressText", &UI_GameEnded::progressText);
    b.Field("progressFill", &UI_GameEnded::progressFill);
    b.Field("pointsText", &UI_GameEnded::pointsText);
    b.Field("starsFilled", &UI_GameEnded::starsFilled);
    b.Field("levelIdx", &UI_GameEnded::levelIdx);
    b.Method("GoNext", &UI_GameEnded::GoNext);
    b.Method("Retry", &UI_GameEnded::Retry);
    b.Method("GoBack", &UI_GameEnded::GoBack);
    b.Method("OpenSkinsMenu", &UI_GameEnded::OpenSkinsMenu);
    b.Method("OpenLevelsMenu", &UI_GameEnded::OpenLevelsMenu);
    b.Method("OpenSettings", &UI_GameEnded::OpenSettings);
}

// ---- the revive offer ----

void UI_GameOver::OnPopupEnabled() {
    // Init lasts until the opening animation ends. Until then Retry and the back key do nothing,
    // because both require Countdown.
    state = State::Init;
    engine::World::Current().SetTimeScale(0);
    if (retryButton) retryButton->SetActive(false);
    if (reviveButton) reviveButton->set_interactable(true);
    AdController::SetBannerAdArea(gameObject()->GetComponent<engine::RectTransform>());
}

// Starts the countdown only now, so the time spent on the opening animation does not count towards
// the retry button's delay.
void UI_GameOver::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    state = State::Countdown;
    openedWindowTime = 0;
    if (retryButton) retryButton->SetActive(false);
    if (reviveButton) reviveButton->set_interactable(true);
}

void UI_GameOver::PopupUpdate() {
    if (state != State::Countdown) return;
    // Time scale is 0 while the offer is up, so scaled time would stand still; the unscaled delta
    // keeps the clock moving.
    openedWindowTime += engine::World::Current().time().unscaledDeltaTime;
    // Retry appears after a fifth of maxOpenedTime: with 5, once more than 1 second has passed.
    // The activeSelf test avoids switching it on again every frame.
    if (openedWindowTime > maxOpenedTime * 0.2f && retryButton && !retryButton->activeSelf()) retryButton->SetActive(true);
}

void UI_GameOver::Revive() {
    services::AdsAll* ads = services::AdsAll::Instance.Get();
    // Without a video the state is left as it was, so during the countdown the player can still
    // try again or choose Retry.
    if (!ads || !ads->CheckVideoAvailable()) {
        services::MyTipView::ShowTips("No Video!, Check your Wifi", 2);
        return;
    }
    // Needs both a debug build and debug_free_rv set to 1; an unset preference reads as 0. The
    // player is revived from the close callback.
    if (engine::Application::IsDebugBuild() && engine::Prefs::GetInt("debug_free_rv", 0) == 1) {
        // A revive without the video, for testing levels.
        state = State::Revive;
        if (retryButton) retryButton->SetActive(false);
        if (reviveButton) reviveButton->set_interactable(false);
        ClosePopup([] {
            if (PelodGameManager* m = PelodGameManager::Existing()) m->RevivePlayer();
        });
        return;
    }
    // A press outside Countdown is dropped, so a second press, or one after Retry, cannot start
    // another video.
    if (state != State::Countdown) return;
    ads->ShowVideo();
    state = State::Revive;
    if (retryButton) retryButton->SetActive(false);
    if (reviveButton) reviveButton->set_interactable(false);
    engine::Log::Info("RV: 'Used revive' rv here!");
    ClosePopup();
}

// Unlike the timeout path, this skips the result screen. The old level is cleaned up and time
// restarted before the pre-game popup opens, and isReplay is set ahead of that call so it is
// already in place.
void UI_GameOver::Retry() {
    if (state != State::Countdown) return;
    state = State::Retry;
    if (reviveButton) reviveButton->set_interactable(false);
    if (retryButton) retryButton->SetActive(false);
    if (services::AdsAll* ads = services::AdsAll::Instance.Get()) ads->ShowInterstitial();
    PelodGameManager* m = PelodGameManager::Existing();
    if (m) m->CleanupScene();
    engine::World::Current().SetTimeScale(1);
    ClosePopup();
    if (m) {
        m->isReplay = true;
        m->OpenPreGamePopup();
    }
}

// Back counts as letting the offer expire, but only during the countdown. It returns true in every
// state, so the key is reported as handled even while the popup is opening or closing.
bool UI_GameOver::HandleBackPressed() {
    if (state == State::Countdown) TimeOut();
    return true;
}

// The guard makes a repeated call harmless, so the result screen is opened once. It waits for the
// close callback, where time resumes and the HUD is hidden first.
void UI_GameOver::TimeOut() {
    if (state == State::Timeout) return;
    state = State::Timeout;
    ClosePopup([] {
        engine::World::Current().SetTimeScale(1);
        if (UI_Game* hud = UI_Game::Find()) hud->Hide();
        if (PelodGameManager* m = PelodGameManager::Existing()) m->OpenGameEnded(false);
    });
}

// ---- the game-ended popup ----

void UI_GameEnded::OnPopupEnabled() {
    int count = engine::Prefs::GetInt("GameEndedDisplayCount", 0) + 1;
    engine::Prefs::SetInt("GameEndedDisplayCount", count);
    engine::Prefs::Save();
    engine::World::Current().SetTimeScale(0);
    PlayerData& data = PlayerData::Instance();
    won = data.wonLastGame;
    for (auto& o : wonElements)
        if (o) o->SetActive(won);
    for (auto& o : lostElements)
        if (o) o->SetActive(!won);
    GameLevel* level = GameLevel::Current();
    // selectedLevelIdx counts from zero, so with no level present index 4 is titled as level 5.
    int levelNumber = level ? level->levelIdx : data.selectedLevelIdx() + 1;
    if (title) title->set_text(won ? engine::Concat("LEVEL ", levelNumber, " COMPLETE") : std::string("GAME OVER"));
    // Must be read before the win branch below moves the selection on, since the panels, the high
    // score and Retry all refer to the level just played.
    levelIdx = data.selectedLevelIdx();
    int n = PlayerData::levelCount;
    // With a levelCount of 50, index 49 shows the last-level panel and every lower index the
    // ordinary one.
    if (lastLevelWinPanel) lastLevelWinPanel->SetActive(levelIdx + 1 == n);
    if (anyLevelWinPanel) anyLevelWinPanel->SetActive(levelIdx + 1 != n);
    if (pointsText) pointsText->set_text(engine::Concat(data.ingamePoints()));
    // Two collected stars light indices 0 and 1 and leave 2 dark; after a loss none are lit.
    for (size_t i = 0; i < starsFilled.size(); ++i)
        if (starsFilled[i]) starsFilled[i]->SetActive(won && static_cast<int>(i) < data.starsCollectedInLevel);
    if (won) {
        PeloduSoundManager::PlaySound("WinnerJingle");
        // Records the result only on the first opening, so a reopened popup does not save it again
        // or skip a level. Winning index 4 stores the score under 4 and selects 5.
        if (isFirstTimeOpen) {
            data.SetHighscore(levelIdx, data.ingamePoints(), data.starsCollectedInLevel);
            data.set_selectedLevelIdx(levelIdx + 1);
            data.SaveQueued();
        }
    } else {
        int lit = level ? level->LitBlockCount() : 0, total = level ? level->BlockCount() : 0;
        if (progressText) progressText->set_text(engine::Concat(CompletionPercent(lit, total), "%"));
        if (progressFill) progressFill->set_fillAmount(ProgressFraction(lit, total));
        // Reset only after pointsText has been filled above, otherwise a lost game would show 0
        // points.
        data.set_ingamePoints(0);
        data.set_jumpCount(INT_MAX);
    }
    // A new skin takes precedence over the booster offer, and only the first in the list is shown.
    // The booster offer needs active boosters and a lost game.
    auto newSkins = SkinsState::CheckConditionsForNewSkins();
    if (!newSkins.empty() && newSkins.front()) {
        if (newSkinsButton) newSkinsButton->Show(*newSkins.front());
        if (boosterOfferButton) boosterOfferButton->HideButton();
    } else {
        if (newSkinsButton) newSkinsButton->Hide();
        if (boosterOfferButton) {
            if (BoosterService::AreBoostersActive() && !won) boosterOfferButton->ShowButton();
            else boosterOfferButton->HideButton();
        }
    }
}

// Panels are closed only once the popup is fully open, so they stay in place during its animation.
void UI_GameEnded::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    CanvasController::Instance()->CloseAllPanels();
}

// After a loss there is no next level, so this becomes Retry once the interstitial has been
// requested. After a win the selection was already advanced when the popup opened, so nothing is
// incremented here.
void UI_GameEnded::GoNext() {
    if (Closing()) return;
    if (services::AdsAll* ads = services::AdsAll::Instance.Get()) ads->ShowInterstitial();
    if (!won) {
        Retry();
        return;
    }
    ClosePopup([] {
        engine::World::Current().SetTimeScale(1);
        UI_PopupRelayer* relay = UI_PopupRelayer::Instance();
        if (BoosterService::AreBoostersActive()) {
            // The first start is recorded before the check that measures from it. When the
            // reminder is due, the shop opens in place of the pre-game popup, with the pre-level
            // popup on hold for the relay to reopen; isStoreShown marks the reminder as used.
            StoreEnforceService::RecordFirstStart();
            if (StoreEnforceService::IsConditionMet()) {
                relay->PutPopupOnHold(CanvasController::Popups::PreLevelPopup);
                CanvasController::Open(CanvasController::Popups::BoosterShop);
                engine::Prefs::SetInt("isStoreShown", 1);
                return;
            }
        }
        // Puts this result screen on hold before moving on, so the relay can bring it back.
        relay->PutPopupOnHold(CanvasController::Popups::GameEnded);
        if (PelodGameManager* m = PelodGameManager::Existing()) m->OpenPreGamePopup();
    });
}

void UI_GameEnded::Retry() {
    if (Closing()) return;
    PlayerData& data = PlayerData::Instance();
    // Undoes the advance made on a win: index 4 won selected 5, and replaying returns to 4. The
    // last level is exempt from the step back.
    if (won && levelIdx < PlayerData::levelCount - 1) data.set_selectedLevelIdx(data.selectedLevelIdx() - 1);
    if (PelodGameManager* m = PelodGameManager::Existing()) m->isReplay = true;
    ClosePopup([] {
        engine::World::Current().SetTimeScale(1);
        if (PelodGameManager* m = PelodGameManager::Existing()) m->OpenPreGamePopup();
    });
}

namespace {
// Shared exit for the menu, skins, levels and settings buttons. A press during closing is ignored.
// The callback keeps its own copy of open because it may outlive this call, and it restarts time
// and clears the level before the next screen appears.
void CloseTo(UI_GameEnded& popup, std::function<void()> open) {
    if (popup.Closing()) return;
    popup.ClosePopup([open] {
        engine::World::Current().SetTimeScale(1);
        if (PelodGameManager* m = PelodGameManager::Existing()) m->CleanupScene();
        open();
    });
}
}  // namespace

void UI_GameEnded::GoBack() { CloseTo(*this, [] { CanvasController::Open(CanvasController::Panels::Menu); }); }
void UI_GameEnded::OpenSkinsMenu() { CloseTo(*this, [] { CanvasController::Open(CanvasController::Panels::Skins); }); }
void UI_GameEnded::OpenLevelsMenu() { CloseTo(*this, [] { CanvasController::Open(CanvasController::Panels::Levels); }); }
void UI_GameEnded::OpenSettings() {
    CloseTo(*this, [] {
        // Set before the settings popup opens, so the flag is already there when that popup
        // starts.
        UI_Settings::openedFromGameEnded = true;
        CanvasController::Open(CanvasController::Popups::Settings);
    });
}

// The back key leaves for the menu by the same route as GoBack, including its guard against a
// popup that is already closing.
bool UI_GameEnded::HandleBackPressed() {
    GoBack();
    return true;
}

}  // namespace blocklight
