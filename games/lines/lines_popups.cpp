/*
 * Opens and closes the game scene's popups and carries out what their buttons ask for. The undo
 * and teleport offers share two templates and differ in their label text, while `GameOver` and
 * `WatchVideoPopup` set up their own parts. All of them go through `SetPopupOpen`, which picks
 * between the animator and plain activation. Handles are tested before use, so a popup with parts
 * left unassigned still opens with the rest.
 */
#include "games/lines/lines_popups.h"

#include <string>

#include "engine/core/type_builder.h"
#include "games/lines/lines_game.h"
#include "games/lines/settings_controller.h"
#include "games/lines/menu_game_play_logic.h"
#include "games/lines/power_buttons.h"
#include "games/lines/undo_animation.h"

namespace lines {

// An animator counts only if it has a controller, since the "isOpen" parameter lives there. With
// neither an animator nor an object the call does nothing.
void SetPopupOpen(engine::Animator* animator, engine::GameObject* self, bool open) {
    if (animator && animator->runtimeAnimatorController()) {
        animator->SetBool("isOpen", open);
        return;
    }
    if (self) self->SetActive(open);
}

// A macro because each field and method pointer must name the concrete popup class. Both offers
// declare the same members, so an addition here has to exist in each.
#define PA_LINES_DESCRIBE_OFFER(T)                 \
    b.Field("animator", &T::animator);            \
    b.Field("uiBlock", &T::uiBlock);              \
    b.Field("yesButton", &T::yesButton);          \
    b.Field("noButton", &T::noButton);            \
    b.Field("okButton", &T::okButton);            \
    b.Field("mainLabel", &T::mainLabel);          \
    b.Method("Show", &T::Show);                   \
    b.Method("Hide", &T::Hide);

PA_DEFINE_TYPE(UndoPopup, "lines.UndoPopup", "lines.UndoPopup") { PA_LINES_DESCRIBE_OFFER(UndoPopup) }
PA_DEFINE_TYPE(TeleportPopup, "lines.TeleportPopup", "lines.TeleportPopup") {
    PA_LINES_DESCRIBE_OFFER(TeleportPopup)
}
#undef PA_LINES_DESCRIBE_OFFER

PA_DEFINE_TYPE(GameOver, "lines.GameOver", "lines.GameOver") {
    b.Field("animator", &GameOver::animator);
    b.Field("uiBlock", &GameOver::uiBlock);
    b.Field("scoreTotal", &GameOver::scoreTotal);
    b.Method("Hide", &GameOver::Hide);
    b.Method("DelLastSave", &GameOver::DelLastSave);
}

PA_DEFINE_TYPE(WatchVideoPopup, "lines.WatchVideoPopup", "lines.WatchVideoPopup") {
    b.Field("animator", &WatchVideoPopup::animator);
    b.Field("readyText", &WatchVideoPopup::readyText);
    b.Field("notReadyText", &WatchVideoPopup::notReadyText);
    b.Field("buttonText", &WatchVideoPopup::buttonText);
    b.Method("Show", &WatchVideoPopup::Show);
    b.Method("Hide", &WatchVideoPopup::Hide);
    b.Method("OnClickSure", &WatchVideoPopup::OnClickSure);
    b.Method("OnFinished", &WatchVideoPopup::OnFinished);
}

namespace {
// Works on any popup with the offer's member names. It resets every button on each opening: yes
// and no are shown and ok is hidden, whatever state the last use left.
template <typename P>
void OpenOffer(P& popup, const std::string& label) {
    SetPopupOpen(popup.animator.Get(), popup.gameObject(), true);
    if (popup.uiBlock) popup.uiBlock->SetActive(true);
    if (popup.yesButton) popup.yesButton->SetActive(true);
    if (popup.noButton) popup.noButton->SetActive(true);
    if (popup.okButton) popup.okButton->SetActive(false);
    if (popup.mainLabel) popup.mainLabel->set_text(label);
}
template <typename P>
void CloseOffer(P& popup) {
    SetPopupOpen(popup.animator.Get(), popup.gameObject(), false);
    if (popup.uiBlock) popup.uiBlock->SetActive(false);
}
}  // namespace

// `open_` is set apart from the visuals, so `IsOpen` answers at once even while a closing or
// opening animation is still running.
void UndoPopup::Open(const std::string& label) {
    open_ = true;
    OpenOffer(*this, label);
}
void UndoPopup::Show() { Open("Watch video to get 5 more\nadditional UNDO?"); }
void UndoPopup::Hide() {
    open_ = false;
    CloseOffer(*this);
}

void TeleportPopup::Open(const std::string& label) {
    open_ = true;
    OpenOffer(*this, label);
}
void TeleportPopup::Show() { Open("Watch video to get 3 more\nadditional teleports?"); }
void TeleportPopup::Hide() {
    open_ = false;
    CloseOffer(*this);
}

// The block and the score text are set before the popup opens, so its first visible frame already
// carries the final number.
void GameOver::Show(int64_t score) {
    open_ = true;
    if (uiBlock) uiBlock->SetActive(true);
    if (scoreTotal) scoreTotal->set_text(std::to_string(score));
    SetPopupOpen(animator.Get(), gameObject(), true);
}

void GameOver::Hide() {
    open_ = false;
    SetPopupOpen(animator.Get(), gameObject(), false);
    if (uiBlock) uiBlock->SetActive(false);
}

void GameOver::DelLastSave() {
    if (SettingsController* settings = SettingsController::instance.Get()) settings->DelLastSave();
}

// Resets the popup to its ready look on each opening. `_isReady` starts false and is set here,
// which decides what `OnClickSure` does.
void WatchVideoPopup::Show() {
    SetPopupOpen(animator.Get(), gameObject(), true);
    _isReady = true;
    if (readyText) readyText->SetActive(true);
    if (notReadyText) notReadyText->SetActive(false);
    if (buttonText) buttonText->set_text("SURE");
}

void WatchVideoPopup::Hide() { SetPopupOpen(animator.Get(), gameObject(), false); }

// Closes the popup only while it is not ready; after `Show` a click leaves it open, and `Hide` or
// `OnFinished` closes it.
void WatchVideoPopup::OnClickSure() {
    if (!_isReady) Hide();
}

// Applies the gem skin to the running game and stores it as the chosen one. The game and the
// settings are looked up separately, so either part still happens when the other is absent.
void WatchVideoPopup::OnFinished() {
    if (LinesGame* game = LinesGame::instance.Get()) game->ChangeBalls("gem");
    if (SettingsController* settings = SettingsController::instance.Get()) {
        settings->Store().SetBalls("gem");
        // `Set` writes the changed document to the preferences and `Save` flushes them, so the
        // order matters: a flush before `Set` would miss the new skin.
        settings->Set();
        settings->Save();
    }
    // Comes after the store, so a refresh that reads the settings finds "gem" there.
    if (LinesGame* game = LinesGame::instance.Get()) game->UpdateTogglesBalls();
    Hide();
}

}  // namespace lines
