/*
 * Turns a granted continue into a running game. ContinueManager registers as the snake hook in
 * Awake, which lets code outside the game call Continue() without knowing the scene object, and
 * withdraws in OnDestroy.
 */
#include "games/snake/continue_manager.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"

namespace snake {

engine::Handle<Game> Game::instance;
engine::Event<> Game::onGameStateChange;
engine::Handle<ContinueManager> ContinueManager::Instance;
engine::Event<> ContinueManager::onContinue;
engine::Event<bool> ContinueManager::onContinueCountdownToggle;

PA_DEFINE_TYPE(Game, "Game", "snake.Game") { b.Field("gameOver", &Game::gameOver); }

PA_DEFINE_TYPE(ContinueManager, "ContinueManager", "snake.ContinueManager") {
    b.Method("Continue", &ContinueManager::Continue);
}

void Game::Awake() { instance = this; }
void Game::OnDestroy() {
    // Leaves the handle alone if a newer Game has already taken it over.
    if (instance.Get() == this) instance = nullptr;
}

void ContinueManager::Awake() {
    Instance = this;
    services::GameHooks::snake().Register(this, this);
}
void ContinueManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
    services::GameHooks::snake().Unregister(this);
}

void ContinueManager::Continue() {
    continueCountdownInProgress = false;
    ++continueUsedThisPlay;
    onContinueCountdownToggle.Raise(false);
    if (Game::instance && Game::instance->gameOver) {
        // Cleared before the event, so that listeners reading gameOver see the game running;
        // onContinue follows after that.
        Game::instance->gameOver = false;
        Game::onGameStateChange.Raise();
    }
    engine::Log::Info("Continue");
    if (onContinue.Count() > 0) onContinue.Raise();
}

}  // namespace snake
