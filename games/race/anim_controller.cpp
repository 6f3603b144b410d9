/*
 * Plays a racer's moves and switches between them. Each AnimationBase serves one move type, and
 * AnimController passes movement to the current one until another type is asked for. A switch then
 * ends the old move, waits out its end time, starts the next and waits for its isReady flag; while
 * that flag is down the racer is not moved. A fail makes the body limp instead, and ReSpawnPlayer
 * brings it back straight into a ready move, whereas ResetAnim goes through a normal switch to
 * running.
 */
#include "games/race/anim_controller.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics3d/capsule_collider.h"
#include "engine/physics3d/ragdoll.h"
#include "engine/physics3d/rigidbody.h"
#include "games/race/actor_controller.h"
#include "games/race/bonus_level.h"
#include "games/race/gameplay_manager.h"
#include "games/race/race_time.h"
#include "games/race/stage_script.h"

namespace race {

PA_DEFINE_TYPE(AnimationBase, "AnimationBase", "race.AnimationBase") {
    b.Field("moveType", &AnimationBase::moveType);
    b.Field("startDuration", &AnimationBase::startDuration);
    b.Field("endDuration", &AnimationBase::endDuration);
    b.Field("moveSpeed", &AnimationBase::moveSpeed);
    b.Field("layerIndex", &AnimationBase::layerIndex);
}

PA_DEFINE_TYPE(AnimController, "AnimController", "race.AnimController") {
    b.Field("anims", &AnimController::anims);
    b.Field("ragdoll", &AnimController::ragdoll);
    b.Field("pelvis", &AnimController::pelvis);
    b.Field("innerRigidBody", &AnimController::innerRigidBody);
    b.Field("innerCapsule", &AnimController::innerCapsule);
    b.Method("OnAnimatorMove", &AnimController::OnAnimatorMove);
}

namespace {
// Parameters set every frame, named once.
const std::string kTurn = "Turn";
const std::string kForward = "Forward";

// The search starts at the object itself and goes up through its parents, so the closest match
// wins; null means there is none up to the root.
template <typename T>
T* NearestAbove(const engine::GameObject* go) {
    for (const engine::GameObject* g = go; g; g = g->parent())
        if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
}

// The state flags that both resets clear together. A flag missing from this list would keep its
// value through a reset.
const char* const kBools[] = {"IsForwardClimb", "IsUpClimb", "OnRope",   "StartSwing", "OnSwing",
                              "IsFalling",      "OnZipline", "OnRamp",   "OnLadder",   "JumpTrampoline",
                              "OnTrampoline"};

}  // namespace

// ---- AnimationBase ----

void AnimationBase::Awake() {
    anim = GetComponent<engine::Animator>();
    rigid = NearestAbove<engine::Rigidbody>(gameObject());
    control = NearestAbove<ActorControllerBase>(gameObject());
    animControl = GetComponent<AnimController>();
    // Lets the animator supply motion deltas. Whether they move anything is decided in
    // AnimController::OnAnimatorMove by each move's own ApplyRootMotion flag.
    if (engine::Animator* a = anim.Get()) a->applyRootMotion = true;
}

void AnimationBase::Move() {
    // AnimController::Move shifts the racer only while this is above 0, so it acts as the go
    // signal as well as an animation value.
    forward = 1;
    SetFloat("Forward", 1);
}

void AnimationBase::Stop() {
    forward = 0;
    SetFloat("Forward", 0);
}

void AnimationBase::StartAnim() { BeginStart(); }

void AnimationBase::EndAnim(bool) {
    isReady = false;
    // The qualified call runs the base Stop even when a derived move overrides it.
    AnimationBase::Stop();
}

void AnimationBase::OnRootMotion(engine::Vector3) {}

void AnimationBase::BeginStart() {
    isReady = false;
    tasks_.push_back(engine::StartTask(this, ChangeAnim()));
    // An earlier timer still running would raise isReady too soon for this start, so it is stopped
    // before the new one begins.
    readyTask_.Stop();
    readyTask_ = engine::StartTask(this, ReadyAfter(startDuration));
}

engine::Task AnimationBase::ReadyAfter(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    // Set before OnReady, so that code run from there already sees the move as ready.
    isReady = true;
    OnReady();
}

engine::Task AnimationBase::ChangeAnim() {
    // The animator may not be found yet on the first start, so one physics step is allowed before
    // giving up.
    if (!anim) co_await engine::Wait::FixedStep();
    engine::Animator* a = anim.Get();
    if (!a) co_return;
    int oldLayer = -1;
    const int layers = std::min(totalIndexCount, a->layerCount());
    for (int i = 0; i < layers; ++i)
        if (i != 12 && i != layerIndex && a->GetLayerWeight(i) == 1.0f) {
            oldLayer = i;
            break;
        }
    // With no full layer to fade from, the new one is shown at once.
    if (oldLayer < 0) {
        if (layerIndex < a->layerCount()) a->SetLayerWeight(layerIndex, 1);
        co_return;
    }
    float remaining = 0.5f, w = 0;
    while (true) {
        co_await engine::Wait::FixedStep();
        // Fetched again after each wait, because the animator can be destroyed while the task
        // sleeps.
        a = anim.Get();
        if (!a) co_return;
        const float step = FixedDeltaTime();
        remaining -= step;
        if (!(remaining > 0)) break;
        a->SetLayerWeight(layerIndex, w);
        a->SetLayerWeight(oldLayer, 1 - w);
        // Rises by twice the step, so the weight goes from 0 to about 1 over the half second: a
        // step of 0.02 adds 0.04 each time.
        w += 2 * step;
    }
    a->SetLayerWeight(layerIndex, 1);
    a->SetLayerWeight(oldLayer, 0);
}

// Root motion carries the body for the given time, then AfterEndPhase puts it back on the stage's
// path. If the task is stopped midway the flag stays up; ReSpawnPlayer lowers it for that case.
engine::Task AnimationBase::EndPhase(float seconds, bool) {
    ApplyRootMotion = true;
    co_await engine::Wait::Seconds(seconds);
    ApplyRootMotion = false;
    AfterEndPhase();
}

void AnimationBase::AfterEndPhase() {
    if (engine::Transform* t = rigidTransform()) t->set_position(Resync());
}

bool AnimationBase::InMotionState() const {
    engine::Animator* a = anim.Get();
    if (!a || layerIndex >= a->layerCount()) return false;
    return a->GetCurrentAnimatorStateInfo(layerIndex).IsTag("Motion");
}

// Before the animator is initialised the value is dropped, not stored for later; the two setters
// below behave the same way.
void AnimationBase::SetBool(const char* name, bool value) {
    if (engine::Animator* a = anim.Get(); a && a->isInitialized()) a->SetBool(name, value);
}
void AnimationBase::SetTrigger(const char* name) {
    if (engine::Animator* a = anim.Get(); a && a->isInitialized()) a->SetTrigger(name);
}
void AnimationBase::SetFloat(const char* name, float value) {
    if (engine::Animator* a = anim.Get(); a && a->isInitialized()) a->SetFloat(name, value);
}

// Without a stage the racer's present position is returned, so a resync then leaves the racer's
// own transform in place. Without a racer the result is the origin.
engine::Vector3 AnimationBase::Resync() {
    ActorControllerBase* racer = control.Get();
    StageScript* stage = racer ? racer->CurrentStage() : nullptr;
    if (!stage) return racerTransform() ? racerTransform()->position() : engine::Vector3::zero;
    return stage->ReCalculateCurrentPosition(racer);
}

engine::Transform* AnimationBase::racerTransform() const {
    return control ? control->transform() : nullptr;
}

engine::Transform* AnimationBase::rigidTransform() const {
    if (rigid) return rigid->transform();
    return racerTransform();
}

// Leaves isReady as it was. A move stopped during its start would stay unready, so the caller has
// to set the flag or start the move again.
void AnimationBase::StopMoveTasks() {
    for (auto& t : tasks_) t.Stop();
    tasks_.clear();
    readyTask_.Stop();
}

// ---- AnimController ----

void AnimController::Awake() {
    animator_ = GetComponent<engine::Animator>();
    for (const engine::GameObject* g = gameObject(); g; g = g->parent())
        if (auto* rb = g->GetComponent<engine::Rigidbody>()) {
            rigid_ = rb;
            break;
        }
    racer_ = NearestAbove<ActorControllerBase>(gameObject());
    // Stores the bones' local poses while the body is still in its built shape; DisableRagdoll
    // puts them back after physics has moved the bones.
    if (engine::Ragdoll* r = ragdoll.Get())
        for (auto& bone : r->bones)
            if (bone) bonePoses_.push_back({bone->transform(), bone->transform()->localPosition(),
                                            bone->transform()->localRotation()});
    if (!anims.empty() && anims[0]) {
        currentAnim = anims[0];
        currentMoveType = anims[0]->moveType;
    }
}

void AnimController::Start() {
    // The moves wake in component order; the first starts once all have.
    if (AnimationBase* m = currentAnim.Get(); m && !m->isReady && !changeTask_.IsRunning()) m->StartAnim();
}

void AnimController::Update() {
    // Repeats the stop each frame until Move or ReSpawnPlayer clears the flag.
    if (stopping_)
        if (AnimationBase* m = currentAnim.Get()) m->Stop();
}

void AnimController::OnAnimatorMove() {
    engine::Animator* a = animator_.Get();
    AnimationBase* m = currentAnim.Get();
    if (!a || !m) return;
    if (m->ApplyRootMotion && m->InMotionState()) m->OnRootMotion(a->deltaPosition());
}

AnimationBase* AnimController::MoveOf(MoveType type) const {
    for (auto& m : anims)
        if (m && m->moveType == type) return m.Get();
    return nullptr;
}

// Reads the move's own value, which counts as 0 until the move is ready. GetForward below reads
// the animator's parameter instead, and the two can differ.
float AnimController::GetAnimForward() const {
    AnimationBase* m = currentAnim.Get();
    return m && m->isReady ? m->forward : 0.0f;
}

float AnimController::GetForward() const {
    engine::Animator* a = animator_.Get();
    return a && a->isInitialized() ? a->GetFloat(kForward) : 0.0f;
}

void AnimController::UpdateForward(float value) {
    if (engine::Animator* a = animator_.Get(); a && a->isInitialized()) a->SetFloat(kForward, value);
}

void AnimController::Move(const MovementData& movement, ActorControllerBase& racer) {
    AnimationBase* m = currentAnim.Get();
    if (!m || !m->isReady || isRagdollActive || currentMoveType == MoveType::dance) return;
    // A different type only requests the switch, and this call's displacement is not applied. Once
    // the old move has ended, the ready test above keeps the racer still until the new one is
    // ready.
    if (movement.moveType != m->moveType) {
        ChangeAnim(movement.moveType);
        return;
    }
    stopping_ = false;
    m->Move();
    if (m->forward > 0) {
        engine::Transform* t = racer.transform();
        t->set_position(t->position() + movement.MoveDistance);
        if (movement.moveType == MoveType::climbUp || movement.moveType == MoveType::rope) {
            // On a climb or a rope the racer keeps the last flat direction it ran in, instead of
            // turning along the movement.
            if (lastMovementDirection_.sqrMagnitude() > 1e-8f) t->set_forward(lastMovementDirection_);
        } else {
            engine::Vector3 dir = movement.MoveDirection;
            // Height is removed so that the racer stays upright on slopes. The length test keeps a
            // nearly zero vector from being used as a facing.
            dir.y = 0;
            if (dir.sqrMagnitude() > 1e-8f) t->set_forward(dir);
            lastMovementDirection_ = dir.sqrMagnitude() > 1e-8f ? dir : lastMovementDirection_;
        }
    }
}

void AnimController::ChangeAnim(MoveType newMoveType) {
    // A request made during a switch is dropped, not queued. Move asks again on a later call if
    // the types still differ.
    if (changeTask_.IsRunning()) return;
    changeTask_ = engine::StartTask(this, ChangeAnimTask(newMoveType));
}

engine::Task AnimController::ChangeAnimTask(MoveType newMoveType) {
    // A limp body has no ending to play, so the end phase and its wait are skipped.
    if (!isRagdollActive)
        if (AnimationBase* old = currentAnim.Get()) {
            old->EndAnim(newMoveType != MoveType::swing);
            co_await engine::Wait::Seconds(old->endDuration);
        }
    AnimationBase* next = MoveOf(newMoveType);
    if (!next) co_return;
    currentAnim = next;
    next->StartAnim();
    co_await engine::Wait::Until([h = engine::Handle<AnimationBase>(next)] { return !h || h->isReady; });
    // Set only once the new move is ready, so during a switch it still names the old type while
    // currentAnim is already the new move.
    currentMoveType = newMoveType;
}

void AnimController::SetTurn(engine::Vector3 lookPosition) {
    engine::Animator* a = animator_.Get();
    if (!a || !a->isInitialized()) return;
    engine::Transform* t = transform();
    const engine::Vector3 v = lookPosition - t->position();
    engine::Vector3 f = t->forward();
    engine::Vector2 fh = engine::Vector2{f.x, f.z}.normalized();
    engine::Vector2 vh = engine::Vector2{v.x, v.z}.normalized();
    const float dot = engine::Vector2::Dot(fh, vh);
    const float side = engine::Vector3::Cross(f, v).y;
    // The turn grows with the angle and takes its sign from the side the target is on: 30 degrees
    // gives about 0.13 * 4.75 = 0.64, and from roughly 38 degrees the clamp holds it at 1. The
    // animator value then eases towards it.
    float target = side > 0 ? (1 - dot) * 4.75f : -(1 - dot) * 4.75f;
    target = engine::Mathf::Clamp(target, -1.0f, 1.0f);
    a->SetFloat(kTurn, engine::Mathf::Lerp(a->GetFloat(kTurn), target, 2 * DeltaTime()));
}

void AnimController::StartDance(int danceId) {
    if (currentMoveType == MoveType::dance) return;
    // Set at once, not after the switch, so that Move stops shifting the racer from now on and a
    // second dance request is ignored.
    currentMoveType = MoveType::dance;
    if (engine::Animator* a = animator_.Get(); a && a->isInitialized())
        a->SetFloat("DanceId", static_cast<float>(danceId));
    // ChangeAnim ignores requests while a switch runs, so the running one has to be stopped or the
    // dance would be lost.
    changeTask_.Stop();
    ChangeAnim(MoveType::dance);
}

void AnimController::StartLoseDance() { StartDance(engine::Random::Range(15, 20)); }

// Collider and physics go together: on means solid and driven by physics, off means no capsule and
// a kinematic body, as the ragdoll needs.
void AnimController::SetInnerState(bool on) {
    if (engine::CapsuleCollider* c = innerCapsule.Get()) c->set_enabled(on);
    if (engine::Rigidbody* rb = innerRigidBody.Get()) rb->set_isKinematic(!on);
}

void AnimController::SetMoveType(MoveType moveType, engine::Vector3) { ChangeAnim(moveType); }

void AnimController::UpdateLayer(int index) {
    engine::Animator* a = animator_.Get();
    if (!a) return;
    // Clears layers 0 to 11 without a fade and leaves layer 12 and above alone, apart from the
    // chosen index.
    for (int i = 0; i < 12 && i < a->layerCount(); ++i) a->SetLayerWeight(i, 0);
    if (index < a->layerCount()) a->SetLayerWeight(index, 1);
}

void AnimController::ResetRigid() {
    if (engine::Rigidbody* rb = rigid_.Get()) {
        rb->set_velocity(engine::Vector3::zero);
        rb->set_angularVelocity(engine::Vector3::zero);
        rb->set_isKinematic(true);
    }
}

namespace {
bool OnBonusLevel() {
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    return gm && gm->IsBonusLevel;
}
}  // namespace

void AnimController::AddRagdollForce(engine::Vector3 force) {
    // A racer that is already limp ignores further hits, so forces do not add up and only one
    // timer starts per fall.
    if (isRagdollActive) return;
    if (OnBonusLevel())
        if (PositionFinder* finder = PositionFinder::instance.Get()) finder->SetDiePlayer(this);
    isRagdollActive = true;
    SetInnerState(false);
    // The pelvis object has to be active before the ragdoll is enabled and pushed. The push
    // changes speed regardless of mass: a force of length 10 adds 5.5.
    if (engine::Rigidbody* p = pelvis.Get()) p->gameObject()->SetActive(true);
    if (engine::Ragdoll* r = ragdoll.Get()) r->EnableRagdoll();
    if (engine::Rigidbody* p = pelvis.Get()) p->AddForce(force * 0.55f, engine::ForceMode::VelocityChange);
    engine::StartTask(this, RagdollTimer());
}

engine::Task AnimController::RagdollTimer() {
    // On the bonus level the limp body is put away after a while.
    co_await engine::Wait::Seconds(4);
    if (OnBonusLevel())
        if (engine::Rigidbody* p = pelvis.Get()) p->gameObject()->SetActive(false);
}

void AnimController::DisableRagdoll() {
    if (ActorControllerBase* r = racer_.Get())
        if (CharacterBase* body = r->SelectedCharacter.Get()) body->ResetPlayer();
    if (engine::Ragdoll* r = ragdoll.Get()) r->DisableRagdoll();
    // Poses go back after the ragdoll is switched off, so physics no longer moves the bones away
    // from them.
    for (auto& pose : bonePoses_)
        if (pose.bone) {
            pose.bone->set_localPosition(pose.position);
            pose.bone->set_localRotation(pose.rotation);
        }
    isRagdollActive = false;
}

void AnimController::ReSpawnPlayer(MoveType moveType) {
    DisableRagdoll();
    ResetRigid();
    // A switch or fade left running would later replace the move or layer weights set below, so
    // these tasks are stopped first.
    changeTask_.Stop();
    for (auto& m : anims)
        if (m) {
            m->StopMoveTasks();
            m->ApplyRootMotion = false;
        }
    if (AnimationBase* m = MoveOf(moveType)) {
        currentAnim = m;
        currentMoveType = moveType;
        UpdateLayer(m->layerIndex);
        // Marks the move ready without its start phase, so the racer can be moved on the very next
        // call.
        m->isReady = true;
        m->forward = 0;
    }
    stopping_ = false;
    engine::Animator* a = animator_.Get();
    if (a && a->isInitialized()) {
        a->SetFloat("DanceId", -1);
        a->SetFloat("Forward", 0);
        a->SetFloat("Turn", 0);
    }
    SetInnerState(true);
    if (a && a->isInitialized()) {
        if (moveType != MoveType::run) {
            a->Play("Idle", 0);
        } else {
            for (const char* b : kBools) a->SetBool(b, false);
            a->SetTrigger("Finish");
        }
    }
}

void AnimController::ResetAnim() {
    UpdateLayer(0);
    // Ends a running switch too; otherwise the ChangeAnim call below would be ignored. Unlike a
    // respawn, the run move then goes through its full start before it is ready.
    engine::World::Current().tasks().StopAllOn(this);
    for (auto& m : anims)
        if (m) m->StopMoveTasks();
    ResetRigid();
    engine::Animator* a = animator_.Get();
    if (a && a->isInitialized()) {
        a->SetFloat("DanceId", -1);
        a->SetFloat("Forward", 0);
        a->SetFloat("Turn", 0);
        for (const char* b : kBools) a->SetBool(b, false);
        a->SetTrigger("Finish");
    }
    if (currentMoveType == MoveType::dance) currentMoveType = MoveType::run;
    ChangeAnim(MoveType::run);
    DisableRagdoll();
    SetInnerState(true);
}

}  // namespace race
