#pragma once
// The rules of `LinesGame` with its `UndoButton` and `TeleportButton` counters:
// starting or continuing a game, the score and high score, saving after every
// change of the board, the one-step undo and the teleport count. The scene
// components own one of these, show its values and play the animations; they
// call `GameOverInvoke` 0.5 s after `GameOver` and `UndoLoad` / `UndoEnd` from
// the undo animation's events.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "games/lines/board_snapshot.h"
#include "games/lines/lines_grid_model.h"
#include "games/lines/lines_settings.h"

namespace lines {

inline constexpr int kUndoStepsPerGame = 5;
inline constexpr int kTeleportsPerGame = 3;

// What a tap on the undo button led to.
enum class UndoButtonAction { None, UndoStarted, ShowPopup };
// What a tap on the teleport button led to.
enum class TeleportButtonAction { Toggled, ShowPopup };

// The counter text of both buttons: the number, or "+" when none are left.
std::string CounterText(int value);

class LinesGameModel : public LinesGridGame {
  public:
    // Registers itself as the board's game.
    LinesGameModel(LinesSettingsStore& settings, LinesGridModel& grid);
    ~LinesGameModel() override;
    LinesGameModel(const LinesGameModel&) = delete;
    LinesGameModel& operator=(const LinesGameModel&) = delete;

    // "new game" or "continue"; any other command sets up nothing.
    void Init(std::string_view initCommand, int64_t hiScore);
    // Continues "lastSave"; a missing or damaged save is logged, dropped, and a
    // new game starts instead (returns false then).
    bool LoadGame();

    // LinesGridGame
    void SaveGame() override;
    int64_t IncScore(int ballsCount) override;
    void GameOver() override;
    void TeleportDeactivate() override;
    void TeleportSpend(GridPos target, GridPos chosen) override;

    // The end of the game, 0.5 s after `GameOver`.
    void GameOverInvoke();
    // Rebuilds the balls from the saved board in the new skin.
    void ChangeBalls(std::string_view type);
    // Game-over popup: a new game on the next start of the game scene.
    void TryAgain();

    UndoButtonAction UndoButtonOnClick();
    // True when an undo began; the component then plays the undo animation.
    bool UndoStart();
    void UndoLoad();
    void UndoEnd();
    void AddUndoForVideo();

    TeleportButtonAction TeleportButtonOnClick();
    void AddTeleports();
    void AddTeleportsForVideo();

    int64_t Score() const { return score_; }
    int64_t HiScore() const { return hiScore_; }
    int UndoCounter() const { return undoCounter_; }
    bool UndoActive() const { return undoActive_; }
    bool UndoPopupOpen() const { return undoPopupOpen_; }
    int TeleportCount() const { return teleportCount_; }
    bool TeleportButtonIsActive() const { return teleportActive_; }
    bool TeleportPopupOpen() const { return teleportPopupOpen_; }
    bool GameOverPending() const { return gameOverPending_; }
    bool GameOverShown() const { return gameOverShown_; }

  private:
    void StartNewGame();
    LinesGridView* View() const { return grid_.View(); }

    LinesSettingsStore& settings_;
    LinesGridModel& grid_;
    int64_t score_ = 0;
    int64_t hiScore_ = 300;
    int undoCounter_ = kUndoStepsPerGame;
    bool undoActive_ = true;
    bool undoPopupOpen_ = false;
    int teleportCount_ = 10;
    bool teleportActive_ = false;
    bool teleportPopupOpen_ = false;
    bool gameOverPending_ = false;
    bool gameOverShown_ = false;
    // The snapshot the running undo restores (`_undoSave`).
    std::optional<BoardSnapshot> undoSave_;
};

}  // namespace lines
