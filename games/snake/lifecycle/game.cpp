/*
 * Runs the rounds of play as a small state machine: LoadGame prepares a round, GameStart and
 * GameOver move it on and ignore a repeated call, and LoadGameEnd closes it before the next load.
 * Each of these four sets its phase flags first, then notifies the participants through ForEach,
 * then raises the static events, so a listener sees the new state. Update advances two clocks
 * according to those flags. Participants that come or go while a load is being announced wait in
 * two queues, which LoadGame empties after its loop.
 */
#include "games/snake/lifecycle/game.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "services/hub/main_all.h"

namespace engine {
// A new restart mode needs a pair here as well as a case in Game::Restart.
template <>
struct EnumNames<snake::EGameRestartMode> {
    static const std::vector<std::pair<const char*, snake::EGameRestartMode>>& Table() {
        static const std::vector<std::pair<const char*, snake::EGameRestartMode>> t = {
            {"HardSceneReload", snake::EGameRestartMode::HardSceneReload},
            {"ManagedRestart", snake::EGameRestartMode::ManagedRestart}};
        return t;
    }
};
}  // namespace engine

namespace snake {

engine::Handle<Game> Game::instance;
engine::Event<> Game::onLoadGame;
engine::Event<> Game::onLoadGameEnd;
engine::Event<> Game::onGameStart;
engine::Event<> Game::onGameOver;
engine::Event<> Game::onGameStateChange;

PA_DEFINE_TYPE(Game, "snake.Game", "snake.Game") {
    b.Field("immediateStart", &Game::immediateStart);
    b.Field("delayBeforeCanRestart", &Game::delayBeforeCanRestart);
    b.Field("restartMode", &Game::restartMode);
    b.Method("LoadGame", &Game::LoadGame);
    b.Method("CallFirstLoadGame", &Game::CallFirstLoadGame);
    b.Method("CallManualLoadGameEnd", &Game::CallManualLoadGameEnd);
    b.Method("GameStart", &Game::GameStart);
    b.Method("GameOver", &Game::GameOver);
    b.Method("CancelGameOver", &Game::CancelGameOver);
    b.Method("Restart", &Game::Restart);
    b.Method("BackMM", &Game::BackMM);
}

void Game::Awake() {
    // A second Game destroys its own object and leaves the published one in place.
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = engine::Handle<Game>(this);
}

void Game::OnDestroy() {
    // A duplicate destroyed by Awake also gets here and must not clear the handle of the real
    // Game.
    if (instance.Get() == this) instance = nullptr;
}

EGameState Game::State() const {
    // The start flag is tested first, so a game over without a start still reads as Cover.
    if (!gameStarted_) return EGameState::Cover;
    return gameOver_ ? EGameState::GameOver : EGameState::Play;
}

template <typename F>
void Game::ForEach(F f) {
    // Iterating over a copy lets a callback register or unregister without invalidating the loop.
    // The owner is tested just before each call, because an earlier callback may have destroyed
    // it.
    auto snapshot = gameBehaviours_;
    for (Entry& e : snapshot)
        if (e.owner) f(e.behaviour);
}

void Game::LoadGame() {
    // Closing the previous load also clears gameStarted_; otherwise GameStart would return early
    // in the new round.
    if (gameLoaded_) LoadGameEnd();
    playTime_ = 0;
    // A new play starts its restart guard again.
    timeSinceGameOver_ = 0;
    gameLoaded_ = true;
    // firstGameLoadEnd_ is set at the end of the first load, so IsFirstGameLoad stays true all
    // through that load and turns false when the second begins.
    if (firstGameLoadEnd_) firstGameLoad_ = false;
    gameOver_ = false;
    // Set before the loop: a behaviour created by a callback is not in the snapshot, but its Awake
    // reads this flag and loads itself.
    gameLoadedAtLeastOnce_ = true;
    looping_ = true;
    ForEach([](IGameBehaviour* b) { b->NotifyLoadGame(); });
    looping_ = false;
    // Additions go in before removals, so a participant that registered and unregistered during
    // the same load ends up removed.
    for (Entry& e : toRegister_) gameBehaviours_.push_back(e);
    toRegister_.clear();
    for (Entry& e : toUnregister_) {
        auto it = std::find_if(gameBehaviours_.begin(), gameBehaviours_.end(),
                               [&](const Entry& x) { return x.behaviour == e.behaviour; });
        if (it != gameBehaviours_.end()) gameBehaviours_.erase(it);
    }
    toUnregister_.clear();
    onLoadGame.Raise();
    firstGameLoadEnd_ = true;
    // When this starts the play, onGameStateChange is raised twice: inside GameStart and again
    // below.
    if (immediateStart) GameStart();
    onGameStateChange.Raise();
}

void Game::CallFirstLoadGame() {
    if (!gameLoadedAtLeastOnce_) LoadGame();
}

void Game::CallManualLoadGameEnd() {
    if (gameLoaded_) LoadGameEnd();
}

void Game::LoadGameEnd() {
    gameLoaded_ = false;
    gameStarted_ = false;
    ForEach([](IGameBehaviour* b) { b->NotifyLoadGameEnd(); });
    onLoadGameEnd.Raise();
}

void Game::GameStart() {
    if (gameStarted_) return;
    gameStarted_ = true;
    ForEach([](IGameBehaviour* b) { b->NotifyGameStart(); });
    onGameStart.Raise();
    onGameStateChange.Raise();
}

void Game::GameOver() {
    if (gameOver_) return;
    gameOver_ = true;
    timeSinceGameOver_ = 0;
    ForEach([](IGameBehaviour* b) { b->NotifyGameOver(); });
    onGameOver.Raise();
    onGameStateChange.Raise();
}

// Play time goes on from where it stopped, say 12 seconds. Participants get no call for this; only
// onGameStateChange tells of it.
void Game::CancelGameOver() {
    if (!gameOver_) return;
    gameOver_ = false;
    onGameStateChange.Raise();
}

void Game::Restart() {
    switch (restartMode) {
        case EGameRestartMode::HardSceneReload:
            // Loading the active scene again by its name rebuilds its objects, whereas
            // ManagedRestart keeps them and runs the load phases over them.
            engine::World::Current().LoadScene(engine::World::Current().activeScene().name);
            break;
        case EGameRestartMode::ManagedRestart: LoadGame(); break;
    }
}

// The collection's way back to the hub: the scene hosts the hub's MainAll.
void Game::BackMM() {
    engine::World& w = engine::World::Current();
    // The cast gives null both when nothing was found and when the object has another type, so the
    // warning covers both.
    if (auto* hub = dynamic_cast<services::MainAll*>(w.FindObjectOfType(services::MainAll::StaticType())))
        hub->BackMM();
    else
        engine::Log::Warning("No MainAll in the scene: the back button has nowhere to go");
}

void Game::Register(IGameBehaviour* behaviour) {
    // IGameBehaviour is not itself a component, so this cross cast finds the component whose
    // lifetime the entry follows.
    auto* component = dynamic_cast<engine::Component*>(behaviour);
    Entry e{behaviour, engine::AnyHandle(component)};
    if (looping_) toRegister_.push_back(e);
    else gameBehaviours_.push_back(e);
}

void Game::Unregister(IGameBehaviour* behaviour) {
    auto* component = dynamic_cast<engine::Component*>(behaviour);
    if (looping_) {
        toUnregister_.push_back(Entry{behaviour, engine::AnyHandle(component)});
        return;
    }
    // Erases one match only; Register does not filter duplicates, so a participant registered
    // twice needs two calls.
    auto it = std::find_if(gameBehaviours_.begin(), gameBehaviours_.end(),
                           [&](const Entry& x) { return x.behaviour == behaviour; });
    if (it != gameBehaviours_.end()) gameBehaviours_.erase(it);
}

void Game::Update() {
    float dt = engine::World::Current().time().deltaTime;
    if (gameStarted_ && !gameOver_) playTime_ += dt;
    if (gameOver_) timeSinceGameOver_ += dt;
}

}  // namespace snake
