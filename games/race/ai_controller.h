#pragma once
// The computer racers: they run on their own, stop inside the decision
// zones of dangerous spots and go when the obstacle's animation is inside a
// safe window, or, when they are meant to err, just outside it.
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"
#include "games/race/actor_controller.h"
#include "games/race/stage_script.h"

namespace race {

class StageScript;

class AiDecisionPoint : public engine::Component {
    PA_TYPE(AiDecisionPoint, engine::Component)
public:
    std::vector<engine::Vector2> properTimeIntervalToMove;
    bool actorCanWaitHere = true;
    bool actorCanMakeComboHere = false;
    float Length = 0;

    bool IsCurrentTimeProper(float forwardSpeed, bool makeMistake, bool instantly) const;
    bool IsCurrentTimeProperFormer(float forwardSpeed, bool instantly, float mistakeRate) const;
    int GetClosestTimeIntervalIndex() const;
    StageScript* GetStage() const { return stage_.Get(); }
    void Awake() override;

private:
    engine::Handle<StageScript> stage_;
};

class AIController : public ActorControllerBase {
    PA_TYPE(AIController, ActorControllerBase)
public:
    static inline float MinAiMistakeRate = 0.1f;
    static inline float DefaultAiMistakeRate = 0.1f;
    float mistakeRate = 0;
    float formerMistakeRate = 0;
    bool waiting = false;
    bool makeMistake = false;
    engine::Handle<AiDecisionPoint> currentPoint;
    std::vector<engine::Handle<AiDecisionPoint>> completedPoints;

    void SetOpacity(float value);
    void GenerateRandomCharType();
    void GenerateRandomAnimation();
    void Fail(engine::Vector3 ragdollForce) override;
    void Respawn() override;
    void ComputeMistakeRates();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnTriggerEntered(engine::Collider* other) override;

private:
    engine::Task Approach(engine::Handle<AiDecisionPoint> point, float delay, int visit);
    engine::Task WaitAtPoint(engine::Handle<AiDecisionPoint> point, int visit);
    engine::Task WaitAtPointFormer(engine::Handle<AiDecisionPoint> point, int visit);
    // Whether this visit of the point is still the one being handled: a
    // respawn or a new level starts a new visit, so the tasks of an earlier
    // visit of the same point end without touching the racer.
    bool IsCurrentVisit(const engine::Handle<AiDecisionPoint>& point, int visit) const {
        return point && currentPoint == point && visit_ == visit;
    }
    int visit_ = 0;
    void CompletePoint(AiDecisionPoint* point);
    bool SwingReady() const;
    int levelToken_ = 0;
};

}  // namespace race
