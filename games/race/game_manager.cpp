#include "games/race/game_manager.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"

namespace race {

engine::Handle<GameManager> GameManager::Instance;
engine::Event<> GameManager::OnGameInitialized;

PA_DEFINE_TYPE(GameManager, "GameManager", "race.GameManager") {
    b.Method("VideoReWard", &GameManager::VideoReWard);
}

int GameManager::GoldCount() const { return engine::Prefs::GetInt("GoldCount", 0); }

void GameManager::SetGoldCount(int value) {
    engine::Prefs::SetInt("GoldCount", value);
    GoldCountChanged.Raise(value);
}

void GameManager::VideoReWard() {
    // The replay of the level belongs to the race's controller, which is
    // not in this build yet.
    engine::Log::Info("GameManager: video reward, level replay requested");
}

void GameManager::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::World::Current().Destroy(gameObject());
        return;
    }
    Instance = this;
    services::GameHooks::race().Register(this, this);
}

void GameManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
    services::GameHooks::race().Unregister(this);
}

void ResetRaceSingletons() {
    // The race's screens, seasons, task runner, player and gameplay managers
    // join this list, in the stated order, as the race is built.
    GameManager::OnGameInitialized.Clear();
    GameManager::Instance = nullptr;
}

void Install() {
    engine::RegisterType<GameManager>();
    services::GameHooks::raceReset() = ResetRaceSingletons;
}

}  // namespace race
