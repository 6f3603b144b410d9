#pragma once
// The snake game's continue manager and game state, as far as the hub uses
// them: the reward routing grants a rewarded continue.
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "services/hooks/game_hooks.h"

namespace snake {

class Game : public engine::Component {
    PA_TYPE(Game, engine::Component)
public:
    static engine::Handle<Game> instance;
    static engine::Event<> onGameStateChange;
    bool gameOver = false;

    void Awake() override;
    void OnDestroy() override;
};

class ContinueManager : public engine::Component, public services::SnakeContinueHook {
    PA_TYPE(ContinueManager, engine::Component)
public:
    static engine::Handle<ContinueManager> Instance;
    static engine::Event<> onContinue;
    static engine::Event<bool> onContinueCountdownToggle;

    bool continueCountdownInProgress = false;
    int continueUsedThisPlay = 0;

    void Continue() override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace snake
