#pragma once
// `LinesGame`: the game controller of "linegameplay". Its rules are a
// `LinesGameModel` over the settings store and the board's model; this
// component shows the score, the counters and the popups, schedules the end
// of the game and plays the undo animation. The hub's reward routing calls
// `AddUndoForVideo` through the undo hook.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "games/lines/lines_game_model.h"
#include "games/lines/settings_controller.h"
#include "services/hooks/game_hooks.h"

namespace lines {

class MenuGamePlayLogic;
class GameOver;
class UndoPopup;
class TeleportPopup;
class WatchVideoPopup;
class UndoButton;
class TeleportButton;
class UndoAnimation;

class LinesGame : public engine::Component, public services::LinesUndoHook {
    PA_TYPE(LinesGame, engine::Component)
  public:
    static engine::Handle<LinesGame> instance;

    engine::Handle<MenuGamePlayLogic> menu;
    engine::Handle<lines::GameOver> gameOver;
    engine::Handle<UndoPopup> popupUndo;
    engine::Handle<TeleportPopup> popupTeleport;
    engine::Handle<WatchVideoPopup> watchVideoPopup;
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::Text> hiScoreText;
    engine::Handle<UndoButton> undoButton;
    engine::Handle<TeleportButton> teleportButton;
    engine::Handle<UndoAnimation> undoAnimation;

    // "new game" or "continue", with the stored high score.
    void Init(const std::string& initCommand, int64_t hiScore);
    void LoadGame();
    void SaveGame();
    int64_t IncScore(int ballsCount);
    void ChangeBalls(const std::string& type);
    void UpdateTogglesBalls();
    void UndoStart();
    void UndoLoad();
    void UndoEnd();
    void TryAgain();
    void GameOver();
    void GameOverInvoke();
    void ShowWatchVideoGemPopup();
    void WatchVideoForUndo();
    void AddUndoForVideo() override;
    void WatchVideoForTeleports() {}
    void AddTeleportsForVideo();
    void BackToMenu();
    void OpenMenu();

    int64_t Score() const { return model_ ? model_->Score() : 0; }
    int64_t HiScore() const { return model_ ? model_->HiScore() : 300; }
    // None until `Init` ran with the settings and the board present.
    LinesGameModel* Model() const { return model_.get(); }
    // The undo the model just began: the clip, or both steps at once.
    void PlayUndoAnimation();
    // Copies the model's values into the texts and buttons.
    void RefreshUi();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    bool EnsureModel();

    std::shared_ptr<LinesSettingsStore> settings_;
    std::shared_ptr<LinesGridModel> grid_;
    std::unique_ptr<LinesGameModel> model_;
    bool gameOverScheduled_ = false;
};

void InstallHubHooks();

}  // namespace lines
