#pragma once
// The maze's world manager, as far as the hub uses it: the reward routing
// wins the current level through WinGame.
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "services/hooks/game_hooks.h"

namespace maze {

class WorldManager : public engine::Component, public services::MazeRewardHook {
    PA_TYPE(WorldManager, engine::Component)
public:
    bool IsGameEnded = false;
    bool IsGameWin = false;
    engine::Event<bool> OnLevelEndEvent;

    void WinGame() override;

    void Awake() override;
    void OnDestroy() override;
};

// The maze account's stored level index.
struct PlayerAccount {
    static int CurrentLevel();
    static void SetCurrentLevel(int value);
};

}  // namespace maze
