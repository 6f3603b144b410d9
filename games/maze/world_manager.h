#pragma once
// One level in one load of "_GameScene": reads the player's level, builds
// the world from the current theme, ends the level and loads the next. The
// hub's reward routing wins the level through WinGame.
#include <functional>

#include "engine/core/events.h"
#include "games/maze/data_manager.h"
#include "services/hooks/game_hooks.h"
#include "toolkit/fire_event.h"
#include "toolkit/scene_singleton.h"
#include "toolkit/template_event.h"

namespace maze {

class GameConfig;
class PlayerAccount;

class WorldManager : public toolkit::SceneSingleton<WorldManager>, public services::MazeRewardHook {
    PA_TYPE(WorldManager, engine::Component)
  public:
    int Score = 0;
    bool IsGameLaunched = false;
    int CurrentLevel = 0;
    bool IsGameWin = false;
    bool IsGameFailure = false;
    toolkit::TemplateEvent<bool> OnLevelEndEvent;
    engine::SerialEvent<> OnNextSceneLoadEvent;
    engine::SerialEvent<> scoreChangedEvent;

    const TavrelLevelInfo& LevelInfo();
    bool HasLevelInfo() const { return _hasLevelInfo; }
    void FireOnGameLaunch(std::function<void()> action, engine::AnyHandle owner = {});
    void WinGame() override;
    void FailGame() { EndGame(false); }
    bool IsGameEnded() const { return _isGameEnd; }
    int CurrentLevelNumHuman() const { return CurrentLevel + 1; }
    bool IsTutorialLevel() { return LevelInfo().NumHuman == 1; }
    void LoadNextScene();
    void LoadGameScene();
    void ReloadScene() { LoadGameScene(); }

  protected:
    void OnAwake() override;
    void OnDestroyed() override;

  private:
    void CheckLevel();
    void CreateWorld();
    void EndGame(bool victory);

    engine::Handle<PlayerAccount> _playerAccount;
    bool _isGameEnd = false;
    TavrelLevelInfo _levelInfo;
    bool _hasLevelInfo = false;
    engine::Handle<GameConfig> _gameConfig;
    toolkit::FireEvent _initEvent;
};

}  // namespace maze
