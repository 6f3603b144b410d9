/*
 * Carries out the button actions of the small popups. The settings toggles write straight to
 * PlayerData and then repaint the buttons from it, and that popup hides in one step. The pause
 * buttons only record a choice and start the close slide; the choice is carried out in
 * CloseAnimationComplete, after the base close step. The level-10 and rate popups replace whatever
 * completion action they are given with one that opens the game-ended popup again.
 */
#include "games/blocklight/ui_small_popups.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "games/blocklight/boosters.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/safe_area.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/blocklight/pelodu_sound_manager.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/ui_game_ended.h"

namespace blocklight {

PA_DEFINE_TYPE(UI_Settings, "UI_Settings", "blocklight.UI_Settings") {
    b.Field("controlButton", &UI_Settings::controlButton);
    b.Field("soundBtnImage", &UI_Settings::soundBtnImage);
    b.Field("musicBtnImage", &UI_Settings::musicBtnImage);
    b.Field("vibrateBtnImage", &UI_Settings::vibrateBtnImage);
    b.Field("fadedButtonAlpha", &UI_Settings::fadedButtonAlpha);
    b.Method("ToggleSound", &UI_Settings::ToggleSound);
    b.Method("ToggleMusic", &UI_Settings::ToggleMusic);
    b.Method("ToggleControlTutorial", &UI_Settings::ToggleControlTutorial);
    b.Method("ToggleVibrate", &UI_Settings::ToggleVibrate);
    b.Method("Close", &UI_Settings::Close);
}
PA_DEFINE_TYPE(UI_Pause, "UI_Pause", "blocklight.UI_Pause") {
    b.Method("OnClickResume", &UI_Pause::OnClickResume);
    b.Method("OnClickClose", &UI_Pause::OnClickClose);
    b.Method("OnClickReplay", &UI_Pause::OnClickReplay);
    b.Method("OnClickHome", &UI_Pause::OnClickHome);
}
PA_DEFINE_TYPE(UI_Info, "UI_Info", "blocklight.UI_Info") {}
PA_DEFINE_TYPE(UI_LevelSelect, "UI_LevelSelect", "blocklight.UI_LevelSelect") {}
PA_DEFINE_TYPE(UI_Quit, "UI_Quit", "blocklight.UI_Quit") {
    b.Method("No", &UI_Quit::No);
    b.Method("Yes", &UI_Quit::Yes);
}
PA_DEFINE_TYPE(UI_Level10Info, "UI_Level10Info", "blocklight.UI_Level10Info") {}
PA_DEFINE_TYPE(UI_RateUs, "UI_RateUs", "blocklight.UI_RateUs") {
    b.Method("Rate", &UI_RateUs::Rate);
    b.Method("Later", &UI_RateUs::Later);
    b.Method("Never", &UI_RateUs::Never);
}

namespace {
// The colour is read, changed in its alpha alone and written back, so the image keeps its tint. An
// unset handle is skipped, so a button image may be left unassigned.
void SetAlpha(engine::Handle<engine::Image>& image, float a) {
    if (!image) return;
    engine::Color c = image->color;
    c.a = a;
    image->color = c;
}
// Serves as the completion action of the level-10 and rate popups. The flag is raised before Open,
// so it is in place by the time the popup is shown; if no such popup is found, Open is still
// called.
void OpenGameEndedAgain() {
    if (UI_GameEnded* p = CanvasController::GetPopup<UI_GameEnded>()) p->SetFirstTimeOpen(true);
    CanvasController::Open(CanvasController::Popups::GameEnded);
}
}  // namespace

// ---- settings ----

void UI_Settings::RefreshImages() {
    // The alphas are worked out from the stored settings each time, so buttons and settings cannot
    // drift apart. A setting that is on gives 1, one that is off gives fadedButtonAlpha, 0.5
    // unless the scene changes it.
    PlayerData& d = PlayerData::Instance();
    SetAlpha(soundBtnImage, d.soundEnabled() ? 1 : fadedButtonAlpha);
    SetAlpha(musicBtnImage, d.musicEnabled() ? 1 : fadedButtonAlpha);
    SetAlpha(vibrateBtnImage, d.vibrateEnabled() ? 1 : fadedButtonAlpha);
    SetAlpha(controlButton, d.showControlsTutorial() ? 1 : fadedButtonAlpha);
}

void UI_Settings::ToggleSound() {
    PlayerData& d = PlayerData::Instance();
    d.set_soundEnabled(!d.soundEnabled());
    RefreshImages();
}

void UI_Settings::ToggleMusic() {
    PlayerData& d = PlayerData::Instance();
    d.set_musicEnabled(!d.musicEnabled());
    // The setting is read after the flip, so turning music on starts the track at once and turning
    // it off stops it.
    if (d.musicEnabled()) PeloduSoundManager::PlayMusic("BGMusic");
    else PeloduSoundManager::StopMusic();
    RefreshImages();
}

void UI_Settings::ToggleControlTutorial() {
    PlayerData& d = PlayerData::Instance();
    d.set_showControlsTutorial(!d.showControlsTutorial());
    RefreshImages();
}

void UI_Settings::ToggleVibrate() {
    PlayerData& d = PlayerData::Instance();
    d.set_vibrateEnabled(!d.vibrateEnabled());
    RefreshImages();
}

void UI_Settings::ClosePopup(std::function<void()> onComplete) {
    // The back key lands here too: hide at once, no slide.
    Close();
    // The action runs inside this call, after the popup is inactive and any menu panel has been
    // opened. The overload without arguments passes nullptr, hence the test.
    if (onComplete) onComplete();
}

void UI_Settings::Close() {
    PeloduSoundManager::PlaySound("PopupClose");
    gameObject()->SetActive(false);
    if (openedFromGameEnded) {
        // The flag is static and outlives this popup, so it is cleared once used; left set, a
        // later close of settings opened from elsewhere would also jump to the menu.
        openedFromGameEnded = false;
        CanvasController::Open(CanvasController::Panels::Menu);
    }
}

// ---- pause ----

void UI_Pause::OnClickResume() {
    // The first choice stands. Without this test, a tap on Home during the slide started by Replay
    // would overwrite _action before CloseAnimationComplete reads it.
    if (Closing()) return;
    _action = EndCloseAction::Resume;
    ClosePopup();
}

void UI_Pause::OnClickReplay() {
    if (Closing()) return;
    _action = EndCloseAction::Restart;
    ClosePopup();
}

void UI_Pause::OnClickHome() {
    if (Closing()) return;
    _action = EndCloseAction::Home;
    ClosePopup();
}

void UI_Pause::CloseAnimationComplete() {
    // The base step comes first, so a popup or panel opened by the cases below is opened after
    // this one has finished closing.
    UI_Popup::CloseAnimationComplete();
    PelodGameManager* m = PelodGameManager::Existing();
    if (!m) return;
    // Each enabling resets _action to Resume, so a close that no button chose unpauses the game.
    switch (_action) {
        case EndCloseAction::Resume: m->TogglePause(false); break;
        case EndCloseAction::Restart:
            // Tweens are killed before CleanupScene, so none goes on driving an object that is
            // being taken down.
            engine::Tweens::KillAll();
            m->TogglePause(false);
            m->CleanupScene();
            // Set before the branch, so both the pre-level popup and a direct start find it
            // raised. With boosters active the level is not started here.
            m->isReplay = true;
            if (BoosterService::AreBoostersActive()) CanvasController::Open(CanvasController::Popups::PreLevelPopup);
            else m->StartSelectedLevel();
            break;
        case EndCloseAction::Home:
            engine::Tweens::KillAll();
            m->TogglePause(false);
            m->CleanupScene();
            CanvasController::Open(CanvasController::Panels::Menu);
            break;
        case EndCloseAction::Settings: break;
    }
}

// ---- quit and information ----

void UI_Quit::Yes() { engine::World::Current().RequestQuit(); }

void UI_Level10Info::OnPopupEnabled() {
    // The controls tutorial is switched off as soon as this popup is shown, whichever way it is
    // closed later.
    PlayerData::Instance().set_showControlsTutorial(false);
    AdController::SetBannerAdArea(gameObject()->GetComponent<engine::RectTransform>());
}

void UI_Level10Info::ClosePopup(std::function<void()>) { UI_Popup::ClosePopup(OpenGameEndedAgain); }

void UI_RateUs::ClosePopup(std::function<void()>) { UI_Popup::ClosePopup(OpenGameEndedAgain); }

}  // namespace blocklight
