#include "games/maze/world_manager.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"

namespace maze {

PA_DEFINE_TYPE(WorldManager, "WorldManager", "maze.WorldManager") {
    b.Method("WinGame", &WorldManager::WinGame);
}

int PlayerAccount::CurrentLevel() { return engine::Prefs::GetInt("CurrentLevel", 0); }
void PlayerAccount::SetCurrentLevel(int value) { engine::Prefs::SetInt("CurrentLevel", value); }

void WorldManager::Awake() { services::GameHooks::maze().Register(this, this); }
void WorldManager::OnDestroy() { services::GameHooks::maze().Unregister(this); }

void WorldManager::WinGame() {
    if (IsGameEnded) {
        engine::Log::Error("WTF!!!");
        return;
    }
    IsGameEnded = true;
    IsGameWin = true;
    PlayerAccount::SetCurrentLevel(PlayerAccount::CurrentLevel() + 1);
    OnLevelEndEvent.Raise(true);
}

}  // namespace maze
