#pragma once
// The block-lighting puzzle's root in "PreloaderScene": it readies the
// catalogue and shows the menu, starts and cleans up levels, opens the revive
// offer and the game-ended popup, pauses, and saves the player record. The
// hub's reward routing revives through it (only a live one, never made).
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/level_catalogue.h"
#include "services/hooks/game_hooks.h"

namespace blocklight {

class GameLevel;
class UI_GameEnded;

class PelodGameManager : public engine::Component, public services::BlocklightRewardHook {
    PA_TYPE(PelodGameManager, engine::Component)
public:
    engine::Handle<GameLevel> currentLevel;
    int currentLevelIndex = 0;
    bool hasPlayedLastBlockEffect = false;
    bool didLoadGame = false;
    bool isReplay = false;
    static inline bool IsApplicationQuitting = false;

    // The live manager or none; never creates one.
    static PelodGameManager* Existing();

    void RefreshAllLevels();
    const GameLevelAssets& Catalogue() const { return catalogue_; }
    GameLevelAssets& MutableCatalogue() { return catalogue_; }

    void OnGameReady();
    void StartLevel(int levelIdx);
    void StartSelectedLevel();
    void OpenPreGamePopup();
    void CleanupScene();
    void RevivePlayer() override;
    void OpenRevive();
    void OpenGameEnded(bool didWin) override;
    void TogglePause(bool pause);
    bool Paused() const { return paused_; }
    bool IsLastBlock();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void LateUpdatePopUpCheck();
    void BindAssets();
    void UnbindAssets();
    void SaveAll();
    GameLevelAssets catalogue_;
    bool paused_ = false;
    KeptPopup<UI_GameEnded> endedPopup_;  // asked every frame
};

void Install();

}  // namespace blocklight
