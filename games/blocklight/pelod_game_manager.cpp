#include "games/blocklight/pelod_game_manager.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"

namespace blocklight {

engine::Handle<PelodGameManager> PelodGameManager::instance_;

PA_DEFINE_TYPE(PelodGameManager, "PelodGameManager", "blocklight.PelodGameManager") {
    b.Method("RevivePlayer", &PelodGameManager::RevivePlayer);
}

PelodGameManager* PelodGameManager::Existing() { return instance_.Get(); }

void PelodGameManager::Awake() {
    if (instance_ && instance_.Get() != this) engine::Log::Error("More than 1 singleton exists: PelodGameManager");
    instance_ = this;
    services::GameHooks::blocklight().Register(this, this);
}

void PelodGameManager::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
    services::GameHooks::blocklight().Unregister(this);
}

// The puzzle's player and popups are not in this build yet; the calls are
// recorded so the hub's routing can be followed.
void PelodGameManager::RevivePlayer() { engine::Log::Info("PelodGameManager: revive player"); }
void PelodGameManager::OpenGameEnded(bool won) {
    engine::Log::Info(engine::Concat("PelodGameManager: game ended, won ", won ? "true" : "false"));
}

void Install() { engine::RegisterType<PelodGameManager>(); }

}  // namespace blocklight
