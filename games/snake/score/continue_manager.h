#pragma once
// One rewarded continue per play: a game over starts a countdown with a
// continue offer; accepting asks the hub for a rewarded video, whose reward
// calls Continue(). A game over with no continue taken is confirmed.
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "games/snake/lifecycle/game_behaviour.h"
#include "services/hooks/game_hooks.h"

namespace snake {

class ContinueManager : public GameBehaviour, public services::SnakeContinueHook {
    PA_TYPE(ContinueManager, GameBehaviour)
  public:
    static engine::Event<> onContinue;
    static engine::Event<bool> onContinueCountdownToggle;
    static engine::Event<> onGameOverConfirmed;
    static engine::Handle<ContinueManager> instance;
    static ContinueManager* Instance() { return instance.Get(); }

    int maxContinueByPlay = 1;
    float continueCountdownDuration = 5;
    bool continueCountdownInProgress = false;
    float continueCountdownRemainingTime = 0;
    int continueUsedThisPlay = 0;

    float CountdownRemainingTime() const { return continueCountdownRemainingTime; }
    bool CanContinue() const;
    // True from the player's acceptance until the continue is granted.
    bool AwaitingContinue() const { return awaitingContinue_; }

    void AskForContinue();
    void Continue() override;
    void StopCountdown();
    void OnRewardedAdEnd(bool success);

    void Update() override;

  protected:
    void OnGameOver() override;
    void OnLoadGame() override;
    void OnLoadGameEnd() override;
    void OnAwake() override;
    void OnAwakeEnd() override;

  private:
    void EndCountdown();
    bool awaitingContinue_ = false;
};

}  // namespace snake
