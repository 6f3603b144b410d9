/*
 * Clicks go to the model of the current game, which answers whether to start an action, open a
 * popup or do nothing. The buttons carry out that answer and then have the game refresh its UI.
 * The counters and the active flag held here are display state written through the setters; the
 * click handlers do not read them when deciding.
 */
#include "games/lines/power_buttons.h"

#include "engine/core/type_builder.h"
#include "games/lines/lines_game.h"
#include "games/lines/lines_game_model.h"
#include "games/lines/lines_popups.h"

namespace lines {

PA_DEFINE_TYPE(UndoButton, "lines.UndoButton", "lines.UndoButton") {
    b.Field("counerMesh", &UndoButton::counerMesh);
    b.Field("undoPopup", &UndoButton::undoPopup);
    b.Method("OnClick", &UndoButton::OnClick);
}

PA_DEFINE_TYPE(TeleportButton, "lines.TeleportButton", "lines.TeleportButton") {
    b.Field("teleportPopup", &TeleportButton::teleportPopup);
    b.Field("countText", &TeleportButton::countText);
    b.Field("animator", &TeleportButton::animator);
    b.Method("OnClick", &TeleportButton::OnClick);
    b.Method("Deactivate", &TeleportButton::Deactivate);
    b.Method("AddTeleports", &TeleportButton::AddTeleports);
}

void UndoButton::SetCounter(int counter) {
    _counter = counter;
    // The field is updated even without a label, so Counter() stays correct on its own.
    if (counerMesh) counerMesh->set_text(CounterText(counter));
}

void UndoButton::OnClick() {
    LinesGame* game = LinesGame::instance.Get();
    LinesGameModel* model = game ? game->Model() : nullptr;
    if (!model) return;
    switch (model->UndoButtonOnClick()) {
        case UndoButtonAction::UndoStarted: game->PlayUndoAnimation(); break;
        case UndoButtonAction::ShowPopup:
            if (undoPopup) undoPopup->Show();
            break;
        case UndoButtonAction::None: break;
    }
    // Reached for every answer, None included, because the model may have changed its state while
    // handling the click.
    game->RefreshUi();
}

void TeleportButton::SetCount(int count) {
    _count = count;
    if (countText) countText->set_text(CounterText(count));
}

void TeleportButton::SetButtonIsActive(bool active) {
    // Compared before the field is overwritten. The animator is told only about a change, so a
    // first call with false does nothing there, as the flag starts out false.
    const bool changed = active != _isActive;
    _isActive = active;
    if (changed && animator && animator->runtimeAnimatorController())
        animator->SetBool("is active", active);
}

void TeleportButton::OnClick() {
    LinesGame* game = LinesGame::instance.Get();
    LinesGameModel* model = game ? game->Model() : nullptr;
    if (!model) return;
    // A missing popup only skips the display; the model has already handled the click and the
    // refresh still follows.
    if (model->TeleportButtonOnClick() == TeleportButtonAction::ShowPopup && teleportPopup)
        teleportPopup->Show();
    game->RefreshUi();
}

void TeleportButton::Deactivate() {
    LinesGame* game = LinesGame::instance.Get();
    // Here the refresh needs only the game, so it runs even when there is no model to update.
    if (LinesGameModel* model = game ? game->Model() : nullptr) model->TeleportDeactivate();
    if (game) game->RefreshUi();
}

void TeleportButton::AddTeleports() {
    LinesGame* game = LinesGame::instance.Get();
    if (LinesGameModel* model = game ? game->Model() : nullptr) model->AddTeleports();
    if (game) game->RefreshUi();
}

}  // namespace lines
