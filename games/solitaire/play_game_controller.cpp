/*
 * Runs a round from deal to result while keeping no count of its own: moves and time live in
 * Compute, mode and level in SoluteSceneManager, the cards in Table. NewGame clears the table and
 * deals after a pause. ShowWin opens the win popup, whose Next and Retry handlers start the
 * table's win animation, and OnWinAnimationEnded deals again. A classic win is saved in ShowWin,
 * an arcade win only on Next. ShowWin, ShowLose and ShowAutoWin each stop the clock and disable
 * New Game, Undo and Hint.
 */
#include "games/solitaire/play_game_controller.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/tween/tweens.h"
#include "games/solitaire/audio_controller.h"
#include "games/solitaire/compute.h"
#include "games/solitaire/popup_controller.h"
#include "games/solitaire/score.h"
#include "games/solitaire/screen_group.h"
#include "games/solitaire/solitaire_prefs.h"
#include "games/solitaire/solute_home_controller.h"
#include "games/solitaire/main_setting_controller.h"
#include "games/solitaire/solute_scene_manager.h"
#include "games/solitaire/pop_up_rate_controller.h"
#include "games/solitaire/table_view.h"
#include "services/ads/ads_all.h"

namespace solitaire {
namespace {

// The pause between clearing the table and dealing, used by NewGame.
constexpr float kDealDelay = 0.6f;

AudioController* Audio() { return AudioController::Instance(); }

}  // namespace

PA_DEFINE_TYPE(PlayGameController, "solitaire.PlayGameController", "solitaire.PlayGameController") {
    b.Field("PopupController", &PlayGameController::m_PopupController);
    b.Field("PlayGame", &PlayGameController::PlayGame);
    b.Field("m_NewGame", &PlayGameController::m_NewGame);
    b.Field("m_Hint", &PlayGameController::m_Hint);
    b.Field("m_Undo", &PlayGameController::m_Undo);
    b.Field("m_Setting", &PlayGameController::m_Setting);
    b.Field("MoveText", &PlayGameController::MoveText);
    b.Field("TimeText", &PlayGameController::TimeText);
    b.Field("LevelText", &PlayGameController::LevelText);
    b.Field("UndoText", &PlayGameController::UndoText);
    b.Field("LosePopUp", &PlayGameController::LosePopUp);
    b.Field("AutoWinPopUp", &PlayGameController::AutoWinPopUp);
    b.Field("MainCamera", &PlayGameController::MainCamera);
    b.Field("isPlayGame", &PlayGameController::isPlayGame);
    b.Field("isAuto", &PlayGameController::isAuto);
    b.Method("NewGame", &PlayGameController::NewGame);
    b.Method("StartGame", &PlayGameController::StartGame);
    b.Method("Hint", &PlayGameController::Hint);
    b.Method("Undo", &PlayGameController::Undo);
    b.Method("RunAutoWin", &PlayGameController::RunAutoWin);
    b.Method("HideAutoPopUp", &PlayGameController::HideAutoPopUp);
    b.Method("RunLose", &PlayGameController::RunLose);
    b.Method("OnSettingClick", &PlayGameController::OnSettingClick);
    b.Method("OnButtonBackClick", &PlayGameController::OnButtonBackClick);
    b.Method("OnButtonNextClick", &PlayGameController::OnButtonNextClick);
    b.Method("OnButtonRetryClick", &PlayGameController::OnButtonRetryClick);
    // StartTimeCount and StopTimeCount pass this same name to the world, so the strings must be
    // changed together.
    b.Method("AddTime", &PlayGameController::AddTime);
    b.Method("ShowLose", &PlayGameController::ShowLose);
    b.Method("ShowWin", &PlayGameController::ShowWin);
}

void PlayGameController::Awake() { instance = engine::Handle<PlayGameController>(this); }

void PlayGameController::Start() {
    if (auto* popup = m_PopupController.Get()) popup->HidePopup();
    HideScreen(LosePopUp.Get());
    HideScreen(AutoWinPopUp.Get());
    ShowAutoWinButton(false);
    RefreshTexts();
}

void PlayGameController::OnDestroy() {
    // Clears the shared handle only if it still points here, so a newer controller that has
    // already taken over in Awake is kept.
    if (instance.Get() == this) instance = nullptr;
}

int PlayGameController::MoveCount() const {
    Compute* c = Compute::GetInstance();
    return c ? c->State().MoveCount : 0;
}

int PlayGameController::Time() const {
    Compute* c = Compute::GetInstance();
    return c ? c->State().Time : 0;
}

void PlayGameController::SetInteractable(const engine::Handle<engine::Button>& button, bool on) {
    if (auto* b = button.Get()) b->set_interactable(on);
}

// A debug-build shortcut: Space goes straight to the win, with whatever time is on the clock.
void PlayGameController::Update() {
    if (engine::Application::IsDebugBuild() && engine::World::Current().input().GetKeyDown(engine::KeyCode::Space))
        ShowWin();
}

void PlayGameController::RefreshTexts() {
    if (auto* t = MoveText.Get()) t->set_text(FormatMoveText(MoveCount()));
    if (auto* t = TimeText.Get()) t->set_text(FormatTimeText(Time()));
}

// The manager's level counts from 0 and the label from 1, so level 0 reads "Level: 1". A negative
// level, or no manager, leaves the label empty.
void PlayGameController::LoadLevelText() {
    auto* manager = SoluteSceneManager::Instance();
    const int level = manager ? manager->ArcadeLevelForSave() : -1;
    if (auto* t = LevelText.Get()) t->set_text(level >= 0 ? "Level: " + std::to_string(level + 1) : "");
}

void PlayGameController::NewGame() {
    Table* table = Table::Instance();
    // A move or undo still sliding would finish on the new deal.
    if (!table || table->IsBusy()) return;
    // The draw mode is read afresh for each deal, and only after the busy check, so a refused
    // press can't alter the deal in progress.
    table->SetModeDraw(GetDrawMode());
    PlayButtonSound();
    if (services::AdsAll* ads = services::AdsAll::Instance.Get()) ads->ShowInterstitial();
    if (auto* popup = m_PopupController.Get()) popup->HidePopup();
    HideAutoWin();
    HideLose();
    table->StopAnimation();
    ShowAutoWinButton(false);
    table->ResetTable();
    engine::Tweens::Kill(this);  // a deal still waiting from an earlier press
    // The deal is tied to this object as its target, which is what lets the Kill above find it.
    // The handle is tested again when the pause ends, in case the controller has gone by then.
    engine::Handle<PlayGameController> self(this);
    engine::Tweens::DelayedCall(kDealDelay, [self] {
        if (self.Get())
            if (Table* t = Table::Instance()) t->CHIABAI();
    })->SetTarget(this);
    // Disables the buttons and stops the clock while the deal is pending.
    ActiveUI(false);
    isPlayGame = true;
    RefreshTexts();
    LoadLevelText();
}

void PlayGameController::StartGame() { NewGame(); }

void PlayGameController::Hint() {
    Table* table = Table::Instance();
    if (!table || table->IsBusy()) return;
    PlayButtonSound();
    table->ShowHint();
}

// One button does two jobs: while isAuto is set it starts the auto-finish instead of taking back a
// move. A busy table refuses both.
void PlayGameController::Undo() {
    Table* table = Table::Instance();
    if (!table || table->IsBusy()) return;
    PlayButtonSound();
    if (isAuto) {
        RunAutoWin();
        return;
    }
    table->HandleUndo();
}

// Reached from the offer popup or from the Undo button in its "Auto" state. The win is shown at
// once, right after the table is told to finish.
void PlayGameController::RunAutoWin() {
    PlayButtonSound();
    HideAutoWin();
    if (Table* table = Table::Instance()) table->RunAutoWin();
    ShowWin();
}

// Closing the popup and clearing the table's offer flag go together; ShowAutoWin sets both.
void PlayGameController::HideAutoWin() {
    HideScreen(AutoWinPopUp.Get());
    if (Table* table = Table::Instance()) table->SetOfferOpen(false);
}

// Declining keeps the offer within reach: the Undo button turns into "Auto", and the three buttons
// ShowAutoWin disabled work again.
void PlayGameController::HideAutoPopUp() {
    PlayButtonSound();
    HideAutoWin();
    ShowAutoWinButton(true);
    SetInteractable(m_NewGame, true);
    SetInteractable(m_Undo, true);
    SetInteractable(m_Hint, true);
}

void PlayGameController::HideLose() { HideScreen(LosePopUp.Get()); }

// Cards are enabled before NewGame, which may return early on a busy table.
void PlayGameController::RunLose() {
    if (auto* a = Audio()) a->PlayLoseGame(false);
    PlayButtonSound();
    HideLose();
    if (Table* table = Table::Instance()) table->EnablekAllCard();
    NewGame();
}

void PlayGameController::OnSettingClick() {
    PlayButtonSound();
    HidePlayGame();
    if (auto* s = MainSettingController::Instance()) s->ShowMainSetting(true);
}

void PlayGameController::OnButtonBackClick() {
    PlayButtonSound();
    HidePlayGame();
    if (auto* home = SoluteHomeController::Instance()) home->ShowHome(true);
}

// In arcade mode the result is recorded before the level label is refreshed, since the label is
// read from the manager's current level. In classic mode ShowWin has already saved the time, so
// only the popup and the cards, blocked by ShowWin, are left to handle.
void PlayGameController::OnButtonNextClick() {
    if (auto* a = Audio()) a->PlayWinGame(false);
    PlayButtonSound();
    auto* manager = SoluteSceneManager::Instance();
    Table* table = Table::Instance();
    if (manager && manager->m_GameMode == GameMode::Arcade) {
        RecordResult();  // RunWin: the result, then the next level
        if (auto* popup = m_PopupController.Get()) popup->HidePopup();
        if (table) table->ShowAnimationWIn();
        LoadLevelText();
        return;
    }
    if (auto* popup = m_PopupController.Get()) popup->HidePopup();
    if (table) {
        table->ShowAnimationWIn();
        table->EnablekAllCard();
    }
}

// Replays without calling RecordResult, so an arcade level's stars and score aren't saved on this
// path.
void PlayGameController::OnButtonRetryClick() {
    if (auto* a = Audio()) a->PlayWinGame(false);
    PlayButtonSound();
    if (auto* popup = m_PopupController.Get()) popup->HidePopup();
    if (Table* table = Table::Instance()) table->ShowAnimationWIn();
}

void PlayGameController::OnWinAnimationEnded() {
    if (Table* table = Table::Instance()) table->StopAnimation();
    NewGame();
}

void PlayGameController::AddTime() {
    if (Compute* c = Compute::GetInstance()) c->State().Time += 1;
    RefreshTexts();
}

// Any running timer is cancelled first, otherwise a second call would make the clock count double.
// The direct AddTime counts one second at once: from 0 the clock shows 1 immediately and 2 a
// second later.
void PlayGameController::StartTimeCount() {
    engine::World& world = engine::World::Current();
    world.CancelInvoke(this, "AddTime");
    AddTime();
    world.Invoke(this, "AddTime", 1.0f, 1.0f);
}

void PlayGameController::StopTimeCount() { engine::World::Current().CancelInvoke(this, "AddTime"); }

void PlayGameController::ShowAutoWin() {
    if (auto* a = Audio()) a->PlayAutoWin(true);
    ShowScreen(AutoWinPopUp.Get());
    if (Table* table = Table::Instance()) table->SetOfferOpen(true);
    SetInteractable(m_NewGame, false);
    SetInteractable(m_Undo, false);
    SetInteractable(m_Hint, false);
    StopTimeCount();
}

void PlayGameController::ShowWin() {
    // The clock stops before the time is read, so the popup and the saved result use the same
    // value.
    StopTimeCount();
    if (auto* a = Audio()) a->PlayWinGame(true);
    if (Table* table = Table::Instance()) table->BlockAllCard();
    ActiveUI(false);
    auto* manager = SoluteSceneManager::Instance();
    auto* popup = m_PopupController.Get();
    const int time = Time();
    if (manager && manager->m_GameMode == GameMode::Arcade) {
        const ArcadeResult r = ComputeArcadeResult(time);
        // The number shown counts from 1 and is capped at the level count: with 50 levels,
        // CurrentLevel 9 gives 10 and CurrentLevel 50 still gives 50.
        const int shown = std::min(manager->progress.CurrentLevel + 1, manager->progress.LevelCount());
        if (popup) popup->ShowArcade(r.Star, shown);
        // The rating popup comes up at every multiple of NumberLevelShowPopUp: with 5, at levels
        // 5, 10, 15. The test for a positive value also prevents a division by zero, so 0 turns
        // the popup off.
        if (shown > 0 && manager->NumberLevelShowPopUp > 0 && shown % manager->NumberLevelShowPopUp == 0) {
            if (auto* rate = PopUpRateController::Instance()) rate->ShowPopUpRate();
        }
        return;
    }
    // The best time is fetched before RecordResult saves this one, so the popup receives the
    // record as it stood before this win.
    if (popup) popup->ShowClassic(time, GetTopScore());
    RecordResult();
}

void PlayGameController::RecordResult() {
    auto* manager = SoluteSceneManager::Instance();
    const int time = Time();
    if (manager && manager->m_GameMode == GameMode::Arcade) {
        const ArcadeResult r = ComputeArcadeResult(time);
        // Starts from a copy of the current level's data so that only stars, score and lock change
        // and the remaining fields are saved as they were.
        MapData record = manager->progress.CurrentMapData;
        record.Star = r.Star;
        record.Score = r.Score;
        record.IsLock = false;
        manager->progress.SavePoint(record);
        return;
    }
    SaveTopScore(time);
}

void PlayGameController::ShowLose() {
    ShowScreen(LosePopUp.Get());
    SetInteractable(m_Hint, false);
    SetInteractable(m_NewGame, false);
    SetInteractable(m_Undo, false);
    StopTimeCount();
    if (auto* a = Audio()) a->PlayLoseGame(true);
}

void PlayGameController::ActiveHintButton(bool isShow) { SetInteractable(m_Hint, isShow); }

// Turning the buttons off also stops the clock, but turning them on doesn't start it;
// StartTimeCount must be called for that.
void PlayGameController::ActiveUI(bool isPlay) {
    SetInteractable(m_NewGame, isPlay);
    SetInteractable(m_Undo, isPlay);
    SetInteractable(m_Hint, isPlay);
    if (!isPlay) StopTimeCount();
}

void PlayGameController::EnableNewGameButton() { SetInteractable(m_NewGame, true); }

// The flag and the label are set together because Undo branches on isAuto; the caption must say
// what a press will do.
void PlayGameController::ShowAutoWinButton(bool isShow) {
    isAuto = isShow;
    if (auto* t = UndoText.Get()) t->set_text(isShow ? "Auto" : "Undo");
}

void PlayGameController::ShowPlayGame() {
    ShowScreen(PlayGame.Get());
    if (auto* c = MainCamera.Get()) c->transform()->set_position({0, 0, -800});
    RefreshTexts();
    LoadLevelText();
}

// The camera is moved far up, to y 10000, while another screen is open, and ShowPlayGame brings it
// back to y 0. Hiding the canvas group alone wouldn't move the camera's view off the table.
void PlayGameController::HidePlayGame() {
    HideScreen(PlayGame.Get());
    if (auto* c = MainCamera.Get()) c->transform()->set_position({0, 10000, -800});
}

}  // namespace solitaire
