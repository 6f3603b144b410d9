/*
 * Turns Game's notifications into the virtual hooks of one component and filters out repeated
 * phases. Awake registers and catches up with a load already done, Start does so for a play
 * already started, and OnEnable picks up a load missed while inactive. The Notify calls and these
 * late paths meet in the same Do methods, whose flags keep a hook from running twice in a phase.
 */
#include "games/snake/lifecycle/game_behaviour.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace snake {

engine::Handle<GameBehaviourSingletonTemplate> GameBehaviourSingletonTemplate::instance;

PA_DEFINE_TYPE(GameBehaviour, "snake.GameBehaviour", "snake.GameBehaviour") {}
PA_DEFINE_TYPE(GameBehaviourTemplate, "snake.GameBehaviourTemplate", "snake.GameBehaviourTemplate") {}
PA_DEFINE_TYPE(GameBehaviourSingletonTemplate, "snake.GameBehaviourSingletonTemplate",
               "snake.GameBehaviourSingletonTemplate") {}

void GameBehaviour::NotifyLoadGame() {
    if (destroyed()) return;
    // Cleared before the load so that the start of the new round is not taken for a repeat.
    gameStarted_ = false;
    DoLoadGame();
}

void GameBehaviour::NotifyLoadGameEnd() {
    if (destroyed()) return;
    DoLoadGameEnd();
}

void GameBehaviour::NotifyGameStart() {
    if (destroyed()) return;
    DoGameStart();
}

void GameBehaviour::NotifyGameOver() {
    gameStarted_ = false;
    OnGameOver();
}

void GameBehaviour::DoLoadGame() {
    if (gameLoaded_) return;
    // Only a behaviour that has never loaded waits for OnEnable; after its first load, it takes
    // later loads even while inactive.
    if (!isActiveAndEnabled() && !haveKnownALoad_) {
        levelLoadedWhenInactive_ = true;
        return;
    }
    gameLoaded_ = true;
    OnLoadGame();
    // Cleared after OnLoadGame, so the hook can ask FirstLevelStart and get true on the first
    // load.
    firstLevelLoad_ = false;
    haveKnownALoad_ = true;
    levelLoadedWhenInactive_ = false;
    if (gameStartedBeforeLoad_) DoGameStart();
}

void GameBehaviour::DoLoadGameEnd() {
    if (!gameLoaded_) return;
    gameLoaded_ = false;
    // A start noted in the round that ends must not carry over into the next load.
    gameStartedBeforeLoad_ = false;
    OnLoadGameEnd();
}

void GameBehaviour::DoGameStart() {
    if (gameStarted_) return;
    gameStarted_ = true;
    if (gameLoaded_) OnGameStart();
    else gameStartedBeforeLoad_ = true;
}

void GameBehaviour::LateGameLoadIfNeeded() {
    if (Game* g = Game::Instance(); g && g->IsGameLoadedAtLeastOnce()) DoLoadGame();
}

void GameBehaviour::LateGameStartIfNeeded() {
    if (Game* g = Game::Instance(); g && g->IsGameStarted()) DoGameStart();
}

void GameBehaviour::Awake() {
    if (awaken_) return;
    // The scene creates Game first; a behaviour without one (a lone test
    // object) simply takes part in no play.
    if (Game* g = Game::Instance()) {
        g->Register(this);
        // Remembers the Game that holds the registration, so OnDestroy unregisters from that one
        // even if the published instance has changed.
        registeredWith_ = engine::Handle<Game>(g);
    }
    OnAwake();
    awaken_ = true;
    // Comes after OnAwake, so OnLoadGame can rely on what OnAwake set up.
    LateGameLoadIfNeeded();
}

void GameBehaviour::OnEnable() {
    if (levelLoadedWhenInactive_) LateGameLoadIfNeeded();
}

void GameBehaviour::Start() {
    if (started_) return;
    OnStart();
    started_ = true;
    LateGameStartIfNeeded();
}

void GameBehaviour::OnDestroy() {
    // Teardown mirrors setup: the start part ends first, and each end hook runs only if its
    // counterpart ran.
    if (started_) {
        OnStartEnd();
        started_ = false;
    }
    if (awaken_) {
        if (Game* g = registeredWith_.Get()) g->Unregister(this);
        OnAwakeEnd();
        awaken_ = false;
    }
}

}  // namespace snake
