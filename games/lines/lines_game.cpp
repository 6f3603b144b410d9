/*
 * Connects the rules in LinesGameModel with the scene: commands go to the model, then Sync brings
 * the board's balls in line and RefreshUi updates the labels and buttons. The model is built on
 * first need from the settings and the board, so both must exist by then; until that, most
 * commands do nothing. Undo runs in the order UndoStart, UndoLoad, UndoEnd. Game over is noticed
 * in LateUpdate and shown after a delay.
 */
#include "games/lines/lines_game.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "games/lines/board_snapshot.h"
#include "games/lines/lines_grid.h"
#include "games/lines/lines_popups.h"
#include "games/lines/menu_game_play_logic.h"
#include "games/lines/power_buttons.h"
#include "games/lines/undo_animation.h"
#include "services/ads/ads_all.h"

namespace lines {

engine::Handle<LinesGame> LinesGame::instance;

PA_DEFINE_TYPE(LinesGame, "LinesGame", "lines.LinesGame") {
    b.Field("menu", &LinesGame::menu);
    b.Field("gameOver", &LinesGame::gameOver);
    b.Field("popupUndo", &LinesGame::popupUndo);
    b.Field("popupTeleport", &LinesGame::popupTeleport);
    b.Field("watchVideoPopup", &LinesGame::watchVideoPopup);
    b.Field("scoreText", &LinesGame::scoreText);
    b.Field("hiScoreText", &LinesGame::hiScoreText);
    b.Field("undoButton", &LinesGame::undoButton);
    b.Field("teleportButton", &LinesGame::teleportButton);
    b.Field("undoAnimation", &LinesGame::undoAnimation);
    b.Method("LoadGame", &LinesGame::LoadGame);
    b.Method("SaveGame", &LinesGame::SaveGame);
    b.Method("ChangeBalls", &LinesGame::ChangeBalls);
    b.Method("UpdateTogglesBalls", &LinesGame::UpdateTogglesBalls);
    b.Method("UndoStart", &LinesGame::UndoStart);
    b.Method("UndoLoad", &LinesGame::UndoLoad);
    b.Method("UndoEnd", &LinesGame::UndoEnd);
    b.Method("TryAgain", &LinesGame::TryAgain);
    b.Method("GameOver", &LinesGame::GameOver);
    b.Method("GameOverInvoke", &LinesGame::GameOverInvoke);
    b.Method("ShowWatchVideoGemPopup", &LinesGame::ShowWatchVideoGemPopup);
    b.Method("WatchVideoForUndo", &LinesGame::WatchVideoForUndo);
    b.Method("AddUndoForVideo", &LinesGame::AddUndoForVideo);
    b.Method("WatchVideoForTeleports", &LinesGame::WatchVideoForTeleports);
    b.Method("AddTeleportsForVideo", &LinesGame::AddTeleportsForVideo);
    b.Method("BackToMenu", &LinesGame::BackToMenu);
    b.Method("OpenMenu", &LinesGame::OpenMenu);
}

void LinesGame::Awake() {
    if (instance && instance.Get() != this) {
        engine::Log::Info("One LinesGame Destroyed");
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // A duplicate has returned before this point, so the hub only gets to know the game that holds
    // the instance.
    services::GameHooks::lines().Register(this, this);
}

void LinesGame::OnDestroy() {
    // The hub must never reach a game that is gone.
    if (instance.Get() == this) instance = nullptr;
    services::GameHooks::lines().Unregister(this);
    model_.reset();
}

// Succeeds at once when the model exists. On failure nothing has been stored, so a later call can
// try again once the settings and the board are there.
bool LinesGame::EnsureModel() {
    if (model_) return true;
    SettingsController* settings = SettingsController::instance.Get();
    LinesGrid* grid = LinesGrid::instance.Get();
    if (!settings || !grid || !grid->Model()) return false;
    settings_ = settings->SharedStore();
    grid_ = grid->Model();
    model_ = std::make_unique<LinesGameModel>(*settings_, *grid_);
    return true;
}

void LinesGame::Init(const std::string& initCommand, int64_t hiScore) {
    if (!EnsureModel()) {
        engine::Log::Warning("LinesGame needs the settings and the board to start");
        return;
    }
    // Lets the new game schedule its own game-over popup even if the previous one already did.
    gameOverScheduled_ = false;
    model_->Init(initCommand, hiScore);
    // The model has changed only data so far; this makes the scene's balls follow it.
    if (LinesGrid* grid = LinesGrid::instance.Get()) grid->Sync(true);
    RefreshUi();
}

void LinesGame::LoadGame() {
    if (!EnsureModel()) return;
    model_->LoadGame();
    if (LinesGrid* grid = LinesGrid::instance.Get()) grid->Sync(true);
    RefreshUi();
}

void LinesGame::SaveGame() {
    if (model_) model_->SaveGame();
}

int64_t LinesGame::IncScore(int ballsCount) {
    if (!model_) return 0;
    const int64_t gained = model_->IncScore(ballsCount);
    RefreshUi();
    // The gain goes back to the caller, since the labels show only the total; without a model it
    // is 0.
    return gained;
}

void LinesGame::ChangeBalls(const std::string& type) {
    if (!model_) return;
    // A ball in flight would be lost from the rebuilt board.
    if (grid_ && grid_->MoveInFlight()) return;
    model_->ChangeBalls(type);
    if (LinesGrid* grid = LinesGrid::instance.Get()) {
        // The template must change before Sync, so that the rebuilt balls use the new skin.
        grid->ChangeBallTemplate(type);
        grid->Sync(true);
    }
    RefreshUi();
}

void LinesGame::UpdateTogglesBalls() {
    if (menu) menu->UpdateTogglesBalls();
}

void LinesGame::UndoStart() {
    // The animation plays only if the model accepts the undo; a refused one just refreshes the
    // display.
    if (model_ && model_->UndoStart()) PlayUndoAnimation();
    RefreshUi();
}

void LinesGame::PlayUndoAnimation() {
    if (undoAnimation) {
        undoAnimation->StartUndoAnimation();
    } else {
        // With no animation to wait for, the remaining two steps run right away, in the same
        // order, so the undo still completes.
        UndoLoad();
        UndoEnd();
    }
}

void LinesGame::UndoLoad() {
    if (!model_) return;
    model_->UndoLoad();
    if (LinesGrid* grid = LinesGrid::instance.Get()) grid->Sync(true);
    RefreshUi();
}

void LinesGame::UndoEnd() {
    if (!model_) return;
    // The model finishes the undo before its state is tested below. Input is then reopened unless
    // a game over is pending, in which case the board stays as it is.
    model_->UndoEnd();
    // Never while a ball flies: a move would overwrite it.
    if (grid_ && !model_->GameOverPending() && !grid_->MoveInFlight())
        grid_->SetAllowNewAction(true);
    RefreshUi();
}

// Restarts by loading the scene again and not by resetting the board in place.
void LinesGame::TryAgain() {
    if (model_) {
        model_->TryAgain();
    } else if (SettingsController* settings = SettingsController::instance.Get()) {
        settings->DelLastSave();
        // The command has to be stored before the scene loads, because StartGamePlay reads it from
        // the settings and turns it into a new game.
        settings->Store().SetInitCommand(kInitTryAgain);
        settings->Set();
        settings->Save();
    }
    engine::World::Current().LoadScene("linegameplay");
}

void LinesGame::GameOver() {
    if (model_) model_->GameOver();
}

void LinesGame::LateUpdate() {
    // The flag keeps this to one Invoke per game. Without it each frame of the wait would add
    // another while GameOverShown is still false: about 30 in half a second at 60 frames per
    // second.
    if (model_ && model_->GameOverPending() && !model_->GameOverShown() && !gameOverScheduled_) {
        gameOverScheduled_ = true;
        engine::World::Current().Invoke(this, "GameOverInvoke", 0.5f);
    }
    // Runs each frame, so a change made in the model without a RefreshUi call still reaches the
    // screen.
    RefreshUi();
}

void LinesGame::GameOverInvoke() {
    if (!model_) return;
    // The model handles the end of the game first, and the popup then takes the score from it.
    model_->GameOverInvoke();
    if (gameOver) gameOver->Show(model_->Score());
}

void LinesGame::ShowWatchVideoGemPopup() {
    if (watchVideoPopup) watchVideoPopup->Show();
}

// Only starts the video; the undo steps are granted separately, by AddUndoForVideo.
void LinesGame::WatchVideoForUndo() {
    if (services::AdsAll* ads = services::AdsAll::Instance.Get()) ads->ShowVideo();
}

void LinesGame::AddUndoForVideo() {
    if (popupUndo) popupUndo->Hide();
    if (model_) model_->AddUndoForVideo();
    // Matters when there is no model: with one, RefreshUi sets the counter again from the model's
    // own value.
    if (undoButton) undoButton->SetCounter(kUndoStepsPerGame);
    RefreshUi();
}

void LinesGame::AddTeleportsForVideo() {
    if (popupTeleport) popupTeleport->Hide();
    if (model_) model_->AddTeleportsForVideo();
    RefreshUi();
}

void LinesGame::BackToMenu() {
    // Saved before the scene is left.
    if (menu) menu->SaveSoundSettings();
    engine::World::Current().LoadScene("menu");
}

void LinesGame::OpenMenu() {
    if (menu) menu->Show();
}

// Reads everything from the model and changes nothing in it, so it can be called at any time and
// as often as needed. Each label and button is optional.
void LinesGame::RefreshUi() {
    if (!model_) return;
    if (scoreText) scoreText->set_text(std::to_string(model_->Score()));
    if (hiScoreText) hiScoreText->set_text(std::to_string(model_->HiScore()));
    if (undoButton) {
        undoButton->SetCounter(model_->UndoCounter());
        undoButton->SetActive(model_->UndoActive());
    }
    if (teleportButton) {
        teleportButton->SetCount(model_->TeleportCount());
        teleportButton->SetButtonIsActive(model_->TeleportButtonIsActive());
    }
}

// Called from Install, and the place where these two types are registered.
void InstallHubHooks() {
    engine::RegisterType<LinesGame>();
    engine::RegisterType<SettingsController>();
    // The reset only clears the handle. A game that already has its model keeps the store it took,
    // while one without a model cannot build it until a settings controller is registered again.
    services::GameHooks::linesSettingsReset() = [] { SettingsController::instance = nullptr; };
}

}  // namespace lines
