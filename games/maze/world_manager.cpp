/*
 * Runs a level from one scene load to the next. OnAwake registers the reward hook, finds the
 * account, settles the level number and then builds the world; the launch event fires only at the
 * end of a build that had a theme. WinGame and FailGame meet in EndGame, which accepts one ending
 * and reports it through OnLevelEndEvent. The next level and a reload open the same scene, so the
 * number stored in the account decides which level is played.
 */
#include "games/maze/world_manager.h"

#include "engine/core/scene_library.h"
#include "engine/core/type_builder.h"
#include "games/maze/game_config.h"
#include "games/maze/player.h"
#include "games/maze/player_account.h"
#include "games/maze/tavril_grid.h"

namespace maze {

PA_DEFINE_TYPE(WorldManager, "WorldManager", "maze.WorldManager") {
    b.Order(-100);
    b.Field("OnLevelEndEvent", &WorldManager::OnLevelEndEvent);
    b.Field("IsGameWin", &WorldManager::IsGameWin);
    b.Field("IsGameFailure", &WorldManager::IsGameFailure);
    b.Field("CurrentLevel", &WorldManager::CurrentLevel);
    b.Method("WinGame", &WorldManager::WinGame);
    b.Method("FailGame", &WorldManager::FailGame);
    b.Method("LoadNextScene", &WorldManager::LoadNextScene);
    b.Method("ReloadScene", &WorldManager::ReloadScene);
}

void WorldManager::OnAwake() {
    services::GameHooks::maze().Register(this, this);
    engine::Log::Info("WorldManager:: level start");
    // The account must be set before CheckLevel, which reads the level number through it without a
    // null check.
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    if (GameConfig::HasInstance()) _gameConfig = GameConfig::GetInstance();
    CheckLevel();
    CreateWorld();
}

void WorldManager::OnDestroyed() { services::GameHooks::maze().Unregister(this); }

void WorldManager::CheckLevel() {
    // The level is read once per manager, so LevelInfo keeps describing the level being played
    // even after a win has raised the number in the account.
    if (_hasLevelInfo) return;
    CurrentLevel = _playerAccount->CurrentLevel->Value();
    DataManager* data = DataManager::HasInstance() ? DataManager::GetInstance() : nullptr;
    if (!data) {
        engine::Log::Error("WorldManager:: no DataManager: the level has no record");
        _levelInfo.SetNum(CurrentLevel);
        _hasLevelInfo = true;
        return;
    }
    _levelInfo = data->GetLevelInfo(CurrentLevel);
    _hasLevelInfo = true;
}

const TavrelLevelInfo& WorldManager::LevelInfo() {
    // Before OnAwake has set the account this skips the lookup and returns the default record;
    // HasLevelInfo tells the two cases apart.
    if (!_hasLevelInfo && _playerAccount) CheckLevel();
    return _levelInfo;
}

void WorldManager::CreateWorld() {
    DataManager* data = DataManager::HasInstance() ? DataManager::GetInstance() : nullptr;
    ThemeDataPtr theme = data ? data->CurrentTheme() : nullptr;
    // Without a theme nothing is built, IsGameLaunched stays false and the launch listeners are
    // not called.
    if (!theme) {
        engine::Log::Error("WorldManager:: no theme: the level is not built");
        return;
    }
    engine::World& world = engine::World::Current();
    if (TavrilGrid* grid = TavrilGrid::GetInstance())
        grid->tileTemplate = theme->tileTemplate;
    if (engine::GameObject* materials = theme->themeMaterialsTemplate.Get()) world.Instantiate(materials);
    // The old player goes before the new ball is created, since Player is reached through a single
    // instance.
    if (Player::HasInstance()) {
        engine::Log::Info("Destroying old player");
        world.Destroy(Player::GetInstance()->gameObject());
    }
    if (engine::GameObject* ballTemplate = theme->playerViewTemplate.Get()) {
        engine::GameObject* ball = world.Instantiate(ballTemplate);
        ball->SetActive(true);
        if (Player* player = ball->GetComponentInChildren<Player>(true)) player->SetReady();
    } else {
        engine::Log::Error("WorldManager:: the theme " + theme->id + " has no ball template");
    }
    // Set before the event so that launch listeners already see a launched game.
    IsGameLaunched = true;
    _initEvent.Invoke();
}

void WorldManager::FireOnGameLaunch(std::function<void()> action, engine::AnyHandle owner) {
    _initEvent.AddListener(std::move(action), owner);
}

void WorldManager::WinGame() { EndGame(true); }

void WorldManager::EndGame(bool victory) {
    // Only the first ending counts: a fail after a win, or a second win, changes neither the flags
    // nor the account.
    if (_isGameEnd) {
        engine::Log::Error("WTF!!!");
        return;
    }
    _isGameEnd = true;
    if (victory) {
        IsGameWin = true;
        PlayerAccount* account = _playerAccount ? _playerAccount.Get() : PlayerAccount::GetOrCreateInstance();
        // The account moves on before the event is raised. After winning level 4 a listener reads
        // 5 from the account, while CurrentLevel here is still 4.
        account->CurrentLevel->SetValue(account->CurrentLevel->Value() + 1);
    } else {
        IsGameFailure = true;
    }
    OnLevelEndEvent.Invoke(victory);
}

void WorldManager::LoadNextScene() {
    OnNextSceneLoadEvent.Invoke();
    LoadGameScene();
}

void WorldManager::LoadGameScene() { engine::World::Current().LoadScene("_GameScene"); }

}  // namespace maze
