/*
 * Declares the contract between Game and its participants: an object implements the four Notify
 * calls, registers, and is then driven through the phases. Game keeps the phase as separate flags,
 * from which State and CanRestart are computed on demand, so there is no stored state to keep in
 * step. Callers reach the single Game through Instance, which can be null and must be tested.
 */
#pragma once
// The snake scene's lifecycle: one Game drives every registered participant
// through load, start, game over and load end, keeps the play time and
// publishes static events for the phase changes.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace snake {

enum class EGameState { Cover = 0, Play = 1, GameOver = 2 };
// Reload the whole scene, or keep its objects and run LoadGame again.
enum class EGameRestartMode { HardSceneReload = 0, ManagedRestart = 1 };

// Register these with Game and unregister them before they go; Game does not own them.
class IGameBehaviour {
  public:
    virtual ~IGameBehaviour() = default;
    virtual void NotifyLoadGame() = 0;
    virtual void NotifyLoadGameEnd() = 0;
    virtual void NotifyGameStart() = 0;
    virtual void NotifyGameOver() = 0;
};

class Game : public engine::Component {
    PA_TYPE(Game, engine::Component)
  public:
    static engine::Event<> onLoadGame;
    static engine::Event<> onLoadGameEnd;
    static engine::Event<> onGameStart;
    static engine::Event<> onGameOver;
    static engine::Event<> onGameStateChange;

    bool immediateStart = false;
    // Seconds after a game over during which CanRestart stays false, so a tap made while losing
    // does not restart at once.
    float delayBeforeCanRestart = 0.5f;
    EGameRestartMode restartMode = EGameRestartMode::HardSceneReload;

    static Game* Instance() { return instance.Get(); }
    static engine::Handle<Game> instance;

    bool IsFirstGameLoad() const { return firstGameLoad_; }
    bool IsGameLoadedAtLeastOnce() const { return gameLoadedAtLeastOnce_; }
    bool IsGameStarted() const { return gameStarted_; }
    bool IsGameOver() const { return gameOver_; }
    bool IsGameLoaded() const { return gameLoaded_; }
    float PlayTime() const { return playTime_; }
    float TimeSinceGameOver() const { return timeSinceGameOver_; }
    // With the default 0.5, two updates of 0.25 seconds after the game over bring the clock to 0.5
    // and allow the restart.
    bool CanRestart() const { return gameOver_ && timeSinceGameOver_ >= delayBeforeCanRestart; }
    EGameState State() const;

    void LoadGame();
    void CallFirstLoadGame();
    void CallManualLoadGameEnd();
    void GameStart();
    void GameOver();
    void CancelGameOver();
    void Restart();
    void BackMM();

    void Register(IGameBehaviour* behaviour);
    void Unregister(IGameBehaviour* behaviour);
    // Leaves out participants still queued in toRegister_ during a load.
    size_t BehaviourCount() const { return gameBehaviours_.size(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void LoadGameEnd();
    // Game behaviours are components; kept as handles so that none is
    // reached after it is gone.
    struct Entry {
        // Called only while owner is alive; its address is also the key by which Unregister finds
        // the entry.
        IGameBehaviour* behaviour;
        engine::AnyHandle owner;
    };
    std::vector<Entry> gameBehaviours_;
    // Filled only while looping_ is true and emptied by LoadGame right after its loop.
    std::vector<Entry> toRegister_, toUnregister_;
    template <typename F>
    void ForEach(F f);
    // True only during LoadGame's notifications; the other phases change the list directly.
    bool looping_ = false;
    bool firstGameLoadEnd_ = false;
    bool firstGameLoad_ = true;
    bool gameLoaded_ = false;
    // Stays true after a load ends, unlike gameLoaded_, which tells whether a load is open now.
    bool gameLoadedAtLeastOnce_ = false;
    bool gameStarted_ = false;
    bool gameOver_ = false;
    float playTime_ = 0;
    float timeSinceGameOver_ = 0;
};

}  // namespace snake
