#pragma once
// The bonus level's crowd run (dormant: the switch is forced off at every
// load): runners move forward while the finger moves, those reaching a goal
// area walk to a free slot, the crowd advances section by section and every
// runner that arrives pays gold.
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "games/race/actor_controller.h"
#include "games/race/level.h"
#include "games/race/tool_scripts.h"

namespace race {

class ActorCollision;
class AnimController;
class StageScript;

enum class ActorState { waiting = 0, moving = 1, success = 2, finished = 3, died = 4, dancing = 5 };

// One runner of the crowd.
struct BonucActor {
    using IsRecord = void;
    engine::Handle<engine::GameObject> player;
    ActorState playerState = ActorState::waiting;
    engine::Handle<ActorCollision> actorCollision;
    engine::Handle<ActorControllerBase> actor;
    engine::Vector3 targetPosition;

    BonucActor() = default;
    explicit BonucActor(engine::GameObject* runner);
    template <typename V>
    void Visit(V&& v) {
        v("player", player);
        v("actorCollision", actorCollision);
        v("actor", actor);
    }
};

// One goal slot, in the finder's local coordinates.
struct ActorPoint {
    using IsRecord = void;
    enum class PointState { empty = 0, full = 1 };
    engine::Vector3 position;
    PointState state = PointState::empty;
    ActorPoint() = default;
    explicit ActorPoint(engine::Vector3 p) : position(p) {}
    ActorPoint(engine::Vector3 p, PointState s) : position(p), state(s) {}
    template <typename V>
    void Visit(V&& v) {
        v("position", position);
    }
};

// The goal slots and the section sequence of the crowd.
class PositionFinder : public engine::Component {
    PA_TYPE(PositionFinder, engine::Component)
public:
    static engine::Handle<PositionFinder> instance;
    engine::Handle<engine::GameObject> bonusActors;
    std::vector<ActorPoint> points;
    std::vector<BonucActor> players;
    float forward = 0;
    float runAnimSmoothness = 0.04f;
    std::vector<engine::Handle<engine::Transform>> spawnPoints;
    int currentSpawnIndex = 0;
    int cameraIndex = 0;
    bool isPressing = false;
    bool levelComplated = false;
    bool waitingFinish = false;

    void OnLevelStart(const Level& level);
    void SetStartPositions();
    int GetCurrentStageIndex() const { return cameraIndex; }
    // The first empty slot; a spare slot at the origin (and a log line) when
    // all are full.
    ActorPoint* GetEmptyPoint();
    void GoNextSpawnPosition();
    void OnTouchMoved();
    void OnTouchEnded();
    void SetSuccesPlayer(ActorControllerBase* runner);
    void SetMovingPlayer(ActorControllerBase* runner);
    void SetDiePlayer(AnimController* control);
    void Fail();
    void BonusLevelComplated();
    // Tools for setting up a crowd.
    void FillPoints();
    void FillPlayers();
    void SetFinderPosition(engine::Vector3 newPosition) { transform()->set_position(newPosition); }
    void UpdateAllActorsForward() {}
    BonucActor* Find(const ActorControllerBase* runner);
    int CountIn(std::initializer_list<ActorState> states) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MoveFinderTo(int spawnIndex);
    engine::Task SectionWait();
    engine::Task CompletionWait();
    ActorPoint _spare;
    bool _started = false;  // a bonus level is running
};

// The crowd's touch input and the stage the camera looks at.
class BonusLevelCharactersController : public engine::Component {
    PA_TYPE(BonusLevelCharactersController, engine::Component)
public:
    std::vector<engine::Handle<ActorControllerBase>> allActors;
    std::vector<engine::Handle<ActorControllerBase>> _currentActors;
    std::vector<engine::Handle<ActorControllerBase>> _actorsCompletedCurrentStage;
    std::vector<engine::Vector3> _defaultPositions;
    bool isPressing = false;
    engine::MaterialPtr bonusActorMaterial;

    StageScript* CurrentStage() const;
    void OnTouchMoved(TouchInput touch);
    void OnTouchEnded(TouchInput touch);
    void SetCharacterTexture(engine::TexturePtr texture);

    void Awake() override;
    void Start() override;

private:
    void OnLevelInitialized(const Level& level);
    bool Running() const;
};

// A runner's goal and move triggers and its walk to a slot.
class ActorCollision : public engine::Component {
    PA_TYPE(ActorCollision, engine::Component)
public:
    float turnSpeed = 2.3f;
    float moveSpeed = 2.0f;
    float forward = 0;
    void MoveToTarget(engine::Vector3 target);
    void Start() override;

private:
    void OnTriggerEntered(engine::Collider* other);
    engine::Handle<ActorControllerBase> actor_;
};

// A runner of the crowd: a racer with no behaviour of its own.
class BonusLevelActor : public ActorControllerBase {
    PA_TYPE(BonusLevelActor, ActorControllerBase)
};

// The animator's run value of a runner (its walk value when it has no body).
float RunnerForward(const BonucActor& runner);
void SetRunnerForward(BonucActor& runner, float value);

}  // namespace race

