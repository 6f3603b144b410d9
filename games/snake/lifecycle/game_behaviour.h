#pragma once
// The base of the snake scene's game components: it registers with Game,
// receives the phases it overrides, and catches up with a load and a start
// that happened before it was created or enabled.
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "games/snake/lifecycle/game.h"

namespace snake {

class GameBehaviour : public engine::Component, public IGameBehaviour {
    PA_TYPE(GameBehaviour, engine::Component)
  public:
    void NotifyLoadGame() override;
    void NotifyLoadGameEnd() override;
    void NotifyGameStart() override;
    void NotifyGameOver() override;

    bool Awaken() const { return awaken_; }
    bool Started() const { return started_; }
    bool FirstLevelStart() const { return firstLevelLoad_; }
    bool HaveLevelStartAtLeastOnce() const { return haveKnownALoad_; }
    bool GameLoaded() const { return gameLoaded_; }
    bool GameStarted() const { return gameStarted_; }
    snake::Game* GetGame() const { return Game::Instance(); }

    void Awake() final;
    void OnEnable() override;
    void Start() final;
    void OnDestroy() final;

  protected:
    virtual void OnLoadGame() {}
    virtual void OnLoadGameEnd() {}
    virtual void OnGameStart() {}
    virtual void OnGameOver() {}
    virtual void OnAwake() {}
    virtual void OnAwakeEnd() {}
    virtual void OnStart() {}
    virtual void OnStartEnd() {}

  private:
    void DoLoadGame();
    void DoLoadGameEnd();
    void DoGameStart();
    void LateGameLoadIfNeeded();
    void LateGameStartIfNeeded();
    bool awaken_ = false;
    bool started_ = false;
    bool levelLoadedWhenInactive_ = false;
    bool gameStartedBeforeLoad_ = false;
    bool firstLevelLoad_ = true;
    bool haveKnownALoad_ = false;
    bool gameLoaded_ = false;
    bool gameStarted_ = false;
    engine::Handle<Game> registeredWith_;
};

// The snake scene's singleton rule: publish, or warn and destroy the
// duplicate's object. Clear only when the published one goes.
template <typename T>
bool ClaimInstance(engine::Handle<T>& slot, T* self) {
    if (slot && slot.Get() != self) {
        engine::Log::Warning("A singleton can only be instantiated once!");
        engine::Destroy(self->gameObject());
        return false;
    }
    slot = engine::Handle<T>(self);
    return true;
}
template <typename T>
void ReleaseInstance(engine::Handle<T>& slot, T* self) {
    if (slot.Get() == self || !slot) slot = nullptr;
}

// Two starting points for new behaviours; nothing in the game uses them.
class GameBehaviourTemplate : public GameBehaviour {
    PA_TYPE(GameBehaviourTemplate, GameBehaviour)
};

class GameBehaviourSingletonTemplate : public GameBehaviour {
    PA_TYPE(GameBehaviourSingletonTemplate, GameBehaviour)
  public:
    static engine::Handle<GameBehaviourSingletonTemplate> instance;

  protected:
    void OnAwake() override { ClaimInstance(instance, this); }
    void OnAwakeEnd() override { ReleaseInstance(instance, this); }
};

}  // namespace snake
