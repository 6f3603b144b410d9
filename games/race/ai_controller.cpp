/*
 * Moves a computer racer along its stage each frame until a decision zone makes it wait. Entering
 * a zone fixes whether the racer will err and starts Approach, which lets it run a little further,
 * stops it and hands over to one of two wait tasks. That task polls the zone's time windows and
 * then completes the zone, which lets Update move the racer again. The trigger handler, Update and
 * the tasks share currentPoint, waiting and visit_; raising visit_ makes tasks of an earlier visit
 * give up after their next check.
 */
#include "games/race/ai_controller.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/physics3d/box_collider.h"
#include "engine/physics3d/collider.h"
#include "games/race/ai_decision.h"
#include "engine/anim/animator.h"
#include "engine/physics3d/rigidbody.h"
#include "games/race/anim_controller.h"
#include "games/race/gameplay_manager.h"
#include "games/race/level_manager.h"
#include "games/race/moves.h"
#include "games/race/race_time.h"
#include "games/race/season_manager.h"
#include "games/race/stage_script.h"
#include "games/race/tuning.h"

namespace race {

PA_DEFINE_TYPE(AiDecisionPoint, "AiDecisionPoint", "race.AiDecisionPoint") {
    b.Field("properTimeIntervalToMove", &AiDecisionPoint::properTimeIntervalToMove);
    b.Field("actorCanWaitHere", &AiDecisionPoint::actorCanWaitHere);
    b.Field("actorCanMakeComboHere", &AiDecisionPoint::actorCanMakeComboHere);
}

PA_DEFINE_TYPE(AIController, "AIController", "race.AIController") {}

// Length is the zone's depth in world units: a box 2 deep under a z scale of 1.5 gives 3. Without
// a box it stays 0, and the racer then stops with no delay on entry.
void AiDecisionPoint::Awake() {
    stage_ = gameObject()->GetComponentInParent<StageScript>();
    if (auto* box = GetComponent<engine::BoxCollider>()) Length = box->size().z * transform()->lossyScale().z;
}

int AiDecisionPoint::GetClosestTimeIntervalIndex() const {
    // Without a stage the time is -2, which lies outside any window that starts at 0 or later.
    const float t = stage_ ? stage_->GetCurrentAnimTime() : -2.0f;
    return race::GetClosestTimeIntervalIndex(properTimeIntervalToMove, t);
}

bool AiDecisionPoint::IsCurrentTimeProper(float forwardSpeed, bool makeMistake, bool instantly) const {
    const float t = stage_ ? stage_->GetCurrentAnimTime() : -2.0f;
    return race::IsCurrentTimeProper(properTimeIntervalToMove, t, forwardSpeed, makeMistake, instantly,
                                     AiSkill{GamePlayManager::AiPower(), FirebaseController::MathpowerOfAiPower});
}

bool AiDecisionPoint::IsCurrentTimeProperFormer(float forwardSpeed, bool instantly, float rate) const {
    const float t = stage_ ? stage_->GetCurrentAnimTime() : -2.0f;
    return race::IsCurrentTimeProperFormer(properTimeIntervalToMove, t, forwardSpeed, instantly, rate, DeltaTime());
}

// Starts both rates afresh from the current power, which also undoes the halving done by Fail.
// With power 40 and both static rates at 0.1, mistakeRate is 0.6 * 0.1 + 0.1 = 0.16 and
// formerMistakeRate is 0.6.
void AIController::ComputeMistakeRates() {
    const int p = GamePlayManager::AiPower();
    mistakeRate = MistakeRate(p, DefaultAiMistakeRate, MinAiMistakeRate);
    formerMistakeRate = FormerMistakeRate(p);
}

void AIController::Start() {
    ActorControllerBase::Start();
    ComputeMistakeRates();
    onStageCompleted.Add([h = engine::Handle<AIController>(this)](StageScript*) {
        if (!h) return;
        h->ComputeMistakeRates();
        engine::Log::Info("Ai Mistake Rate = " + std::to_string(h->mistakeRate) + ", Default Mistake Rate = " +
                          std::to_string(DefaultAiMistakeRate) + ", MinAiMistakeRate = " +
                          std::to_string(MinAiMistakeRate));
    });
    // The token is kept so that OnDestroy can remove this listener from the manager. The listener
    // holds a handle and does nothing once the racer is gone.
    if (GamePlayManager* gm = GamePlayManager::Instance.Get())
        levelToken_ = gm->onLevelInitialized.Add([h = engine::Handle<AIController>(this)](const Level&) {
            if (!h) return;
            h->completedPoints.clear();
            engine::World::Current().tasks().StopAllOn(h.Get());
            h->IsLevelCompleted = false;
            h->waiting = false;
            h->currentPoint = nullptr;
            ++h->visit_;
        });
}

void AIController::OnDestroy() {
    if (GamePlayManager* gm = GamePlayManager::Instance.Get()) gm->onLevelInitialized.Remove(levelToken_);
}

void AIController::Update() {
    // Comes before the early returns, because a racer can fall while it is waiting at a zone.
    CheckFallOut();
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    if (!gm || !gm->isGameStarted || IsLevelCompleted || waiting || !IsActive) return;
    StageScript* stage = CurrentStage();
    if (!stage) return;
    const MovementData data = stage->EvaluateMovementVector(*this);
    ActorControllerBase::Move(data);
}

// Knows just two levels: a value below 1, even 0.9, gives 0.5, and the rest give full opacity.
void AIController::SetOpacity(float value) {
    if (CharacterBase* body = SelectedCharacter.Get()) body->SetOpacity(value < 1 ? 0.5f : 1.0f);
}

void AIController::GenerateRandomCharType() {
    const int chance = CharacterChanceForSeason(SeasonManager::CurrentSeason());
    if (engine::Random::Range(0, 100) <= chance && !characters.empty()) {
        // The index relies on Range leaving out its upper bound, and the empty check above keeps
        // that bound over zero. An empty handle falls back to body 0.
        const auto& c = characters[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(characters.size())))];
        SetCharacterType(c ? c->characterId : 0);
    } else {
        SetCharacterType(0);
    }
}

void AIController::GenerateRandomAnimation() { playerData.finishAnimationId = engine::Random::Range(0, 10); }

void AIController::Fail(engine::Vector3 force) {
    // Read before the base call, so the halving depends on the state before this fail. Repeated
    // fails on a stage make errors rarer, for example 0.16, 0.08, 0.04, until a completed stage
    // resets the rates.
    const bool wasActive = IsActive;
    ActorControllerBase::Fail(force);
    if (wasActive) {
        mistakeRate /= 2;
        formerMistakeRate /= 2;
    }
}

void AIController::Respawn() {
    ActorControllerBase::Respawn();
    StageScript* stage = CurrentStage();
    // Zones of the current stage are forgotten so that the racer decides at them again on its new
    // run; those of other stages stay completed. Dead handles are dropped on the way.
    std::erase_if(completedPoints, [stage](const engine::Handle<AiDecisionPoint>& p) {
        return !p || p->GetStage() == stage;
    });
    currentPoint = nullptr;
    waiting = false;
    ++visit_;
    SetOpacity(stage && stage->actorMustWalkInMiddle ? 0.5f : 1.0f);
}

void AIController::OnTriggerEntered(engine::Collider* other) {
    ActorControllerBase::OnTriggerEntered(other);
    if (!other || !other->gameObject()->CompareTag("AiDecisionPoint") || currentPoint) return;
    AiDecisionPoint* point = other->GetComponent<AiDecisionPoint>();
    if (!point) return;
    // A completed zone is not handled twice, so touching its collider again does not stop the
    // racer.
    if (std::find(completedPoints.begin(), completedPoints.end(), engine::Handle<AiDecisionPoint>(point)) !=
        completedPoints.end())
        return;
    currentPoint = point;
    ++visit_;
    // Drawn once per visit and kept, so the racer does not change its mind between two polls of
    // the same wait.
    makeMistake = engine::Random::Value() < mistakeRate;
    StageScript* stage = CurrentStage();
    const float speed = stage ? stage->CalculateSpeedForActor(*this) : 0;
    // Spreads the stopping places over the zone: a length of 3 at speed 2 gives a delay of 0 to
    // 1.5 seconds, during which the racer keeps running. A speed of 0 skips the division.
    const float delay = speed > 0 ? engine::Random::Range(0.0f, point->Length / speed) : 0.0f;
    engine::StartTask(this, Approach(point, delay, visit_));
}

// The handle is taken by value because the coroutine outlives the call. The visit is checked again
// after the delay, since the racer may have respawned meanwhile.
engine::Task AIController::Approach(engine::Handle<AiDecisionPoint> point, float delay, int visit) {
    if (delay > 0) co_await engine::Wait::Seconds(delay);
    if (!IsCurrentVisit(point, visit)) co_return;
    waiting = true;
    StopActor();
    if (FirebaseController::UseFormerAiSystem)
        engine::StartTask(this, WaitAtPointFormer(point, visit));
    else
        engine::StartTask(this, WaitAtPoint(point, visit));
}

bool AIController::SwingReady() const {
    AnimController* a = anim();
    AnimationBase* swing = a ? a->MoveOf(MoveType::swing) : nullptr;
    return swing && swing->isReady && a->currentAnim.Get() == swing;
}

// Clearing waiting is what sets the racer going again, on its next Update. A null point releases
// the racer without recording anything.
void AIController::CompletePoint(AiDecisionPoint* point) {
    waiting = false;
    if (point) completedPoints.emplace_back(point);
    currentPoint = nullptr;
}

engine::Task AIController::WaitAtPoint(engine::Handle<AiDecisionPoint> point, int visit) {
    const int power = GamePlayManager::AiPower();
    // The combo lets a strong racer pass without waiting: if coefficient times power is 30, rolls
    // 0 to 29 succeed. The time must still be inside the window, tested with no speed shift and no
    // mistake.
    if (FirebaseController::AiPowerCoefficient * static_cast<float>(power) > static_cast<float>(engine::Random::Range(0, 100)) &&
        point && point->actorCanMakeComboHere && point->IsCurrentTimeProper(0, false, true)) {
        CompletePoint(point.Get());
        co_return;
    }
    if (!IsActive) co_return;
    const MoveType move = CurrentSectionMove();
    if (move == MoveType::swing)
        co_await engine::Wait::Until([this, point, visit] { return SwingReady() || !IsCurrentVisit(point, visit); });
    engine::Handle<AIController> self(this);
    // Each poll tests the time again and, where waiting is allowed, rolls again. Where it is not,
    // the test is the plain window one, so makeMistake has no effect there.
    co_await engine::Wait::Until([self, point, visit] {
        if (!self || !self->IsCurrentVisit(point, visit)) return true;
        AnimController* a = self->anim();
        const float forward = a ? a->GetAnimForward() : 0;
        return point->IsCurrentTimeProper(forward, self->makeMistake, !point->actorCanWaitHere);
    });
    // A point that stopped being current (the racer fell and respawned) is
    // decided anew: it is neither completed here nor jumped from.
    if (!IsActive || !IsCurrentVisit(point, visit)) co_return;
    // A swing needs an explicit jump; for other moves, clearing waiting is enough for Update to
    // carry on.
    if (CurrentSectionMove() == MoveType::swing) JumpToSwing();
    CompletePoint(point.Get());
}

// Differs from WaitAtPoint in that it has no combo, pauses briefly where waiting is allowed, and
// errs through formerMistakeRate, which widens the accepted window, instead of through
// makeMistake.
engine::Task AIController::WaitAtPointFormer(engine::Handle<AiDecisionPoint> point, int visit) {
    if (point && point->actorCanWaitHere) co_await engine::Wait::Seconds(engine::Random::Range(0.25f, 0.5f));
    if (!IsActive) co_return;
    if (CurrentSectionMove() == MoveType::swing)
        co_await engine::Wait::Until([this, point, visit] { return SwingReady() || !IsCurrentVisit(point, visit); });
    engine::Handle<AIController> self(this);
    co_await engine::Wait::Until([self, point, visit] {
        if (!self || !self->IsCurrentVisit(point, visit)) return true;
        AnimController* a = self->anim();
        const float forward = a ? a->GetAnimForward() : 0;
        return point->IsCurrentTimeProperFormer(forward, !point->actorCanWaitHere, self->formerMistakeRate);
    });
    if (!IsActive || !IsCurrentVisit(point, visit)) co_return;
    if (CurrentSectionMove() == MoveType::swing) JumpToSwing();
    CompletePoint(point.Get());
}

}  // namespace race
