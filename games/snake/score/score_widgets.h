/*
 * Declares the snake's score widgets, engine components that do their work through lifecycle
 * overrides. The text widgets each hold a Text handle and, apart from the countdown, rebuild it
 * through a public Refresh. The panel switches act on an Activator or a GameObject handle through
 * Apply or OnToggle. The opportunity components carry no fields and only react to the end of a
 * game.
 */
#pragma once
// The small displays and switches of the snake's screens: score, best score,
// money and countdown texts, panels by game state and by countdown, and the
// ad and rate opportunities of a game over.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "framework/activation/activator.h"
#include "games/snake/lifecycle/game_behaviour.h"

namespace snake {

class ScoreCounter : public engine::Component {
    PA_TYPE(ScoreCounter, engine::Component)
  public:
    engine::Handle<engine::Text> textComponent;
    bool hideZeroScore = false;
    void Refresh();
    void Awake() override;
    // Refreshing on every enable brings the text up to date with a score that changed while the
    // widget was disabled.
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;
};

class BestScoreCounter : public engine::Component {
    PA_TYPE(BestScoreCounter, engine::Component)
  public:
    engine::Handle<engine::Text> textComponent;
    void Refresh();
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool started_ = false;
};

class MoneyCounter : public engine::Component {
    PA_TYPE(MoneyCounter, engine::Component)
  public:
    engine::Handle<engine::Text> textComponent;
    void Refresh();
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;
};

class CountdownCounter : public engine::Component {
    PA_TYPE(CountdownCounter, engine::Component)
  public:
    engine::Handle<engine::Text> textComponent;
    // Update is the only override here, so the text is handled frame by frame and there is no
    // Awake or OnDestroy pair to keep in step.
    void Update() override;
};

class ActivateOnlyWhenHaveABestScore : public engine::Component {
    PA_TYPE(ActivateOnlyWhenHaveABestScore, engine::Component)
  public:
    engine::Handle<engine::GameObject> activationRoot;
    void Start() override;
    void OnEnable() override;

  private:
    void Apply();
    // Per-instance state, false on construction. Start and OnEnable are both entry points of this
    // component, and Apply is private to it.
    bool started_ = false;
};

class ActivatorController_Continue : public engine::Component {
    PA_TYPE(ActivatorController_Continue, engine::Component)
  public:
    engine::Handle<UniActivation::Activator> activator;
    void OnToggle(bool running);
    void Awake() override;
    void OnDestroy() override;
};

class ActivatorController_GameState : public engine::Component {
    PA_TYPE(ActivatorController_GameState, engine::Component)
  public:
    engine::Handle<UniActivation::Activator> activator;
    void Apply();
    void Awake() override;
    void OnDestroy() override;
};

// Gets its moment from the OnGameOver hook of GameBehaviour. The two confirmation components below
// derive from Component directly, so they declare their own OnConfirmed handler with Awake and
// OnDestroy.
class InterstitialPlacementAtGameOver : public GameBehaviour {
    PA_TYPE(InterstitialPlacementAtGameOver, GameBehaviour)
  protected:
    void OnGameOver() override;
};

class InterstitialPlacementOnGameOverConfirmed : public engine::Component {
    PA_TYPE(InterstitialPlacementOnGameOverConfirmed, engine::Component)
  public:
    void OnConfirmed();
    void Awake() override;
    void OnDestroy() override;
};

class RateOpportunityOnGameOverConfirmed : public engine::Component {
    PA_TYPE(RateOpportunityOnGameOverConfirmed, engine::Component)
  public:
    void OnConfirmed();
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace snake
