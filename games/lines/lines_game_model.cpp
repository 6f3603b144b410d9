/*
 * Keeps the score and the undo and teleport counters in step with the board model, and stores all
 * of them together as one snapshot. The board reaches this object through the pointer registered
 * in the constructor. An undo needs its three steps in order: UndoStart checks and holds the
 * snapshot and blocks taps, UndoLoad rebuilds the board from it, and UndoEnd saves the result and
 * lets taps through again. A game also ends in two steps, first a pending flag and then
 * GameOverInvoke, which drops the save.
 */
#include "games/lines/lines_game_model.h"

#include <algorithm>

#include "engine/log/log.h"
#include "games/lines/lines_score.h"

namespace lines {

std::string CounterText(int value) { return value == 0 ? "+" : std::to_string(value); }

LinesGameModel::LinesGameModel(LinesSettingsStore& settings, LinesGridModel& grid)
    : settings_(settings), grid_(grid) {
    grid_.SetGame(this);
}

// The board holds a plain pointer to this object, so it is cleared here. The board and the
// settings are held by reference and must outlive this object.
LinesGameModel::~LinesGameModel() { grid_.SetGame(nullptr); }

void LinesGameModel::Init(std::string_view initCommand, int64_t hiScore) {
    score_ = 0;
    // Taken from the caller before either branch, because neither StartNewGame nor LoadGame sets
    // the high score.
    hiScore_ = hiScore;
    if (initCommand == kInitNewGame) {
        StartNewGame();
    } else if (initCommand == kInitContinue) {
        LoadGame();
    }
}

void LinesGameModel::StartNewGame() {
    score_ = 0;
    undoCounter_ = kUndoStepsPerGame;
    teleportCount_ = kTeleportsPerGame;
    undoActive_ = true;
    teleportActive_ = false;
    gameOverPending_ = false;
    gameOverShown_ = false;
    // With no snapshot held, an UndoLoad or UndoEnd that arrives late from the previous game
    // returns at once.
    undoSave_.reset();
    grid_.Initialization();
}

bool LinesGameModel::LoadGame() {
    engine::Log::Info("LoadGame");
    const auto text = settings_.GetLastSave();
    // Stays "missing" when there is no saved text, since the parser that could replace it is not
    // called then.
    std::string error = "missing";
    const auto snapshot = text ? ParseBoardSnapshot(*text, &error) : std::nullopt;
    if (!snapshot) {
        engine::Log::Warning(
            engine::Concat("Lines saved game unusable (", error, "); a new game starts"));
        settings_.DelLastSave();
        StartNewGame();
        return false;
    }
    score_ = snapshot->score;
    undoCounter_ = snapshot->undoCounter;
    teleportCount_ = snapshot->teleportCounter;
    undoActive_ = true;
    teleportActive_ = false;
    gameOverPending_ = false;
    gameOverShown_ = false;
    grid_.LoadGridState(*snapshot);
    // A board saved full (the player left before the game-over popup) has
    // ended: it ends now, and the popup drops the saves.
    if (grid_.FreeCellCount() == 0) {
        grid_.SetAllowNewAction(false);
        gameOverPending_ = true;
    }
    return true;
}

void LinesGameModel::SaveGame() {
    // The board fills in its own part; the score and both counters live here and are added before
    // the text is written.
    BoardSnapshot snapshot = grid_.SaveGridState();
    snapshot.score = score_;
    snapshot.undoCounter = undoCounter_;
    snapshot.teleportCounter = teleportCount_;
    settings_.SetLastSave(BoardSnapshotText(snapshot));
}

int64_t LinesGameModel::IncScore(int ballsCount) {
    // The gain depends on the score before this line is added, so it must be computed first.
    const int64_t gained = ScoreGain(ballsCount, score_);
    score_ += gained;
    // With a high score of 300 and a score of 290, a gain of 15 gives 305 and is stored at once; a
    // gain of 10 only ties and writes nothing.
    if (score_ > hiScore_) {
        hiScore_ = score_;
        settings_.SetHighScore(hiScore_);
        settings_.Set();
    }
    return gained;
}

void LinesGameModel::GameOver() { gameOverPending_ = true; }

void LinesGameModel::GameOverInvoke() {
    settings_.DelLastSave();
    gameOverShown_ = true;
}

void LinesGameModel::TeleportDeactivate() {
    if (View()) View()->HideTeleportMarker();
    teleportActive_ = false;
}

void LinesGameModel::TeleportSpend(GridPos target, GridPos chosen) {
    if (View()) {
        View()->HideTeleportMarker();
        View()->TeleportEffects(target, chosen);
    }
    --teleportCount_;
    teleportActive_ = false;
}

void LinesGameModel::ChangeBalls(std::string_view type) {
    engine::Log::Info(engine::Concat("Lines Game ChangeBalls ", type));
    grid_.ChangeBallTemplate(type);
    // The rebuild below drops an armed teleport; the button must drop it too.
    TeleportDeactivate();
    if (gameOverPending_) {
        // A finished board is rebuilt as it stands: saving it again would
        // offer "continue" for a game that has ended.
        const BoardSnapshot board = grid_.SaveGridState();
        grid_.Clean();
        grid_.LoadUndoGridState(board);
        grid_.SetAllowNewAction(false);
        return;
    }
    // The board must be saved before Clean empties it. The rebuild reads that same save back,
    // while the score and the counters simply stay in memory.
    SaveGame();
    grid_.Clean();
    const auto text = settings_.GetLastSave();
    std::string error;
    const auto snapshot = text ? ParseBoardSnapshot(*text, &error) : std::nullopt;
    if (snapshot) grid_.LoadUndoGridState(*snapshot);
}

void LinesGameModel::TryAgain() {
    settings_.DelLastSave();
    settings_.SetInitCommand(kInitTryAgain);
    settings_.Set();
    settings_.Save();
}

// A second tap while an undo runs does nothing, because the button is inactive from UndoStart to
// UndoEnd. The counter is not lowered here but in UndoLoad.
UndoButtonAction LinesGameModel::UndoButtonOnClick() {
    if (!undoActive_) return UndoButtonAction::None;
    if (undoCounter_ > 0)
        return UndoStart() ? UndoButtonAction::UndoStarted : UndoButtonAction::None;
    undoPopupOpen_ = true;
    return UndoButtonAction::ShowPopup;
}

bool LinesGameModel::UndoStart() {
    // A ball in flight would land on the restored board, and an ended game has
    // already dropped its saves: no undo then.
    if (!grid_.AllowNewAction() || gameOverPending_) return false;
    const auto text = settings_.PeekUndoSave();
    if (!text) return false;
    std::string error;
    auto snapshot = ParseBoardSnapshot(*text, &error);
    // A save can parse and still belong to another board size, say 9 by 9 against 7 by 7; it is
    // then dropped like a damaged one.
    if (snapshot &&
        (snapshot->sizeX != grid_.Points().SizeX() || snapshot->sizeY != grid_.Points().SizeY())) {
        snapshot.reset();
        error = "board size differs";
    }
    if (!snapshot) {
        // Checked before the copy so a damaged undo slot cannot replace a good "lastSave".
        engine::Log::Warning(engine::Concat("Lines undo save unusable (", error, "); dropped"));
        settings_.DelUndoSave();
        return false;
    }
    settings_.GetUndoSave();
    undoSave_ = std::move(snapshot);
    undoActive_ = false;
    // Taps wait for the restored board.
    grid_.SetAllowNewAction(false);
    return true;
}

void LinesGameModel::UndoLoad() {
    if (!undoSave_) return;
    TeleportDeactivate();
    grid_.Clean();
    grid_.LoadUndoGridState(*undoSave_);
    score_ = undoSave_->score;
    // The live counter is lowered, 5 to 4 for example, and the one in the snapshot is ignored, as
    // it would hand the spent undo back. A counter at 0 stays 0.
    undoCounter_ = std::max(0, undoCounter_ - 1);
}

void LinesGameModel::UndoEnd() {
    if (!undoSave_) return;
    // Saved after UndoLoad, so the last save holds the restored board with the lowered counter.
    SaveGame();
    settings_.DelUndoSave();
    undoActive_ = true;
    undoSave_.reset();
    // Taps come back only now, and never while a ball flies.
    if (!gameOverPending_ && !grid_.MoveInFlight()) grid_.SetAllowNewAction(true);
}

void LinesGameModel::AddUndoForVideo() {
    undoPopupOpen_ = false;
    // Refills to 5 whatever was left, unlike the teleports, which add 3 to the current count.
    undoCounter_ = kUndoStepsPerGame;
}

TeleportButtonAction LinesGameModel::TeleportButtonOnClick() {
    if (teleportCount_ <= 0) {
        teleportPopupOpen_ = true;
        return TeleportButtonAction::ShowPopup;
    }
    // The board hears of the tap both when the teleport is armed and when it is disarmed, and
    // before the flag here changes.
    grid_.OnClickTeleportButton();
    if (teleportActive_) {
        TeleportDeactivate();
    } else {
        teleportActive_ = true;
    }
    return TeleportButtonAction::Toggled;
}

void LinesGameModel::AddTeleports() { teleportCount_ += kTeleportsPerGame; }

void LinesGameModel::AddTeleportsForVideo() {
    teleportPopupOpen_ = false;
    AddTeleports();
}

}  // namespace lines
