/*
 * Declares the race controller and its progress display, which other code reaches through their
 * static Instance handles. Callers drive the controller in order: InitializeLevel, StartSearching,
 * StartGame, then LevelCompleted or BonusLevelCompleted. Results come back through events, those
 * of the two completion calls after a delay, so a caller must not expect them on return.
 */
#pragma once
// One race: the track and the racers of a level, the number of computer
// racers, the simulated search, the ranks, gold and computer strength at
// the finish, and the camera and progress bars while the race runs.
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "games/race/level.h"

namespace engine {
class Camera;
class Slider;
class Image;
}  // namespace engine

namespace race {

class ActorControllerBase;
class StageScript;
class Shake;
class BonusLevelCharactersController;

class GamePlayManager : public engine::Component {
    PA_TYPE(GamePlayManager, engine::Component)
public:
    static engine::Handle<GamePlayManager> Instance;
    static inline float GlobalSpeedMultiplier = 1.0f;
    // -1 means no override; any other value replaces the stage index given to InitializeLevel for
    // a race.
    static inline int StartStageFrom = -1;
    // -1 lets the season decide the number of opponents; 0 or more fixes it, even for the
    // player-only setup of a new level.
    static inline int OpponentCount = -1;

    engine::Handle<engine::Camera> gameCamera;
    engine::Handle<engine::Camera> bonusGameCamera;
    std::vector<engine::Handle<ActorControllerBase>> actors;
    engine::Handle<StageScript> startStage, finishStage, bonusFinalStage;
    std::vector<engine::Handle<StageScript>> stages, bonusStages, funStages;
    engine::Handle<BonusLevelCharactersController> bonusLevelCharactersController;
    engine::Handle<engine::GameObject> water;
    float actorRespawnTime = 1.0f;
    float scorePerUnit = 5.0f;
    bool isFirstGame = true;
    // Both flags must be true for the progress bars to move; the camera needs only
    // _isLevelInitialized.
    bool isGameStarted = false;
    bool _isLevelInitialized = false;
    bool IsBonusLevel = false;
    // Position in the catalogue's allLevels, read only while isUseCustomLevel is true.
    int currentLevelForSettingsPanel = 0;
    bool isUseCustomLevel = false;

    engine::Event<int> onScoreChanged;
    engine::Event<> onSearchingStarted, onLoadBonusLevelCalled, onGamePlayInitialized;
    engine::Event<int> onBonusLevelCompleted, onGameStarted;
    engine::Event<const Level&> onLevelInitialized;
    // Carries the level and the player's rank, where 1 is first.
    engine::Event<const Level&, int> onLevelCompleted;

    void Initialize();
    void InitializeLevel(int stageIndex, const Level& levelData);
    void StartSearching(bool withSamePlayers);
    void StartGame() { isGameStarted = true; }
    void LoadBonusLevel();
    void LevelCompleted();
    void BonusLevelCompleted(int completedActorCount);
    void StopFPSCalculator();
    void ShakeCamera(float intensity, float time);
    int Score() const { return _score; }
    void SetScore(int value);
    int GetActivePlayerCount() const { return static_cast<int>(_activeActors.size()); }
    // Returns a copy, so a caller can loop over it while the field is being rebuilt, but does not
    // see later changes.
    std::vector<engine::Handle<ActorControllerBase>> GetActiveActors() const { return _activeActors; }
    std::vector<engine::Handle<ActorControllerBase>> GetFinishedPlayers() const { return _finishedActors; }
    ActorControllerBase* PlayerActor() const;

    static int AiPower();
    static void SetAiPower(int value);
    static bool AiStartValueTaken();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PrepareRacers(int stageIndex);
    void PrepareBonusRunners();
    void OnActorFinished(engine::Handle<ActorControllerBase> actor);
    void SetOpponentCount(int opponentCount);
    void UpdateCameraData(bool isBonusLevel);
    engine::Task FinishDelay(float delay, int rank);
    // Actors enter _finishedActors at most once, in order of arrival, and ranks are read from
    // their positions. Preparing a new race clears it.
    std::vector<engine::Handle<ActorControllerBase>> _activeActors, _finishedActors;
    int _score = 0;
    // Subscription to OnGameInitialized, taken in Start and given back in OnDestroy.
    int initToken_ = 0;
};

// Holds no race state: it shows the last ratios and colours it was handed, and each of its widgets
// may be left unset.
class LeaderBarManager : public engine::Component {
    PA_TYPE(LeaderBarManager, engine::Component)
public:
    static engine::Handle<LeaderBarManager> Instance;
    engine::Handle<engine::Slider> playerSlider, aiSlider1, aiSlider2;
    engine::Handle<engine::Image> playerFaceImage, aiFaceImage1, aiFaceImage2;
    void SetSlidersForStart(bool isThreePlaer, engine::Color playerColor, engine::Color aiColor1,
                            engine::Color aiColor2);
    void UpdatePlayersProgres(float playerProgres, float aiProgres1, float aiProgres2);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace race
