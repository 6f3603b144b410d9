/*
 * Splits a body's animation work between one controller and a set of move components. The
 * controller keeps the moves as handles, together with the current move and the handle of the
 * change task. Each move holds handles back to the controller, the racer, the animator and the
 * body, and adapts its behavior by overriding the virtual start, stop, root motion and end steps.
 * Longer steps return engine tasks, whose handles are kept as members so that they can be reached
 * later.
 */
#pragma once
// The animation controller of one character body and the base of its move
// components: applies each frame's movement, changes moves with a layer
// cross-fade, turns into curves, dances, and switches to ragdoll and back.
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"
#include "games/race/move_type.h"

#include "engine/anim/animator.h"
#include "engine/physics3d/capsule_collider.h"
#include "engine/physics3d/ragdoll.h"
#include "engine/physics3d/rigidbody.h"

namespace race {

// Declared only by name here, so this header can use these types just through handles, pointers
// and references.
class ActorControllerBase;
class AnimController;
struct MovementData;

class AnimationBase : public engine::Component {
    PA_TYPE(AnimationBase, engine::Component)
public:
    // The default of totalIndexCount, which is a plain member and can therefore differ from one
    // move to another.
    static constexpr int LAYERCOUNT = 13;
    engine::Handle<engine::Animator> anim;
    int totalIndexCount = LAYERCOUNT;
    engine::Handle<engine::Rigidbody> rigid;
    engine::Handle<ActorControllerBase> control;
    engine::Handle<AnimController> animControl;
    MoveType moveType = MoveType::run;
    float startDuration = 0.2f;
    float endDuration = 0.2f;
    float moveSpeed = 0;
    float forward = 0;
    int layerIndex = 0;
    // Starts false, so a move that was never started does not read as ready.
    bool isReady = false;
    bool ApplyRootMotion = false;

    virtual void Move();
    virtual void Stop();
    virtual void StartAnim();
    virtual void EndAnim(bool resetForward);
    // The animator's root motion of one update, while this move is current.
    virtual void OnRootMotion(engine::Vector3 delta);

    void Awake() override;

protected:
    // Lets the controller reach the protected start and end steps, which are closed to other
    // outside code.
    friend class AnimController;
    // The shared start: not ready, cross-fade, ready after startDuration.
    void BeginStart();
    // Empty here, so a move with nothing to add at this point needs no override.
    virtual void OnReady() {}
    engine::Task ChangeAnim();
    engine::Task ReadyAfter(float seconds);
    // Root motion on for `seconds`, then off and the path re-sync.
    engine::Task EndPhase(float seconds, bool onRigidBody);
    virtual void AfterEndPhase();
    bool InMotionState() const;
    void SetBool(const char* name, bool value);
    void SetTrigger(const char* name);
    void SetFloat(const char* name, float value);
    engine::Vector3 Resync();
    engine::Transform* racerTransform() const;
    engine::Transform* rigidTransform() const;
    void StopMoveTasks();
    // Held apart from the list below, so this one wait can be addressed without searching for it.
    engine::TaskHandle readyTask_;
    std::vector<engine::TaskHandle> tasks_;
};

class AnimController : public engine::Component {
    PA_TYPE(AnimController, engine::Component)
public:
    MoveType currentMoveType = MoveType::run;
    std::vector<engine::Handle<AnimationBase>> anims;
    engine::Handle<engine::Ragdoll> ragdoll;
    engine::Handle<engine::Rigidbody> pelvis;
    engine::Handle<engine::Rigidbody> innerRigidBody;
    engine::Handle<engine::CapsuleCollider> innerCapsule;
    bool isRagdollActive = false;
    engine::Handle<AnimationBase> currentAnim;

    void Move(const MovementData& movementData, ActorControllerBase& racer);
    // Raises a flag and does nothing more; the effect comes when the flag is read, not within this
    // call.
    void Stop() { stopping_ = true; }
    float GetAnimForward() const;
    float GetForward() const;
    void UpdateForward(float value);
    void SetTurn(engine::Vector3 lookPosition);
    void StartDance(int danceId);
    void StartLoseDance();
    void ReSpawnPlayer(MoveType moveType);
    void ResetAnim();
    void AddRagdollForce(engine::Vector3 force);
    void DisableRagdoll();
    void SetInnerState(bool on);
    void SetMoveType(MoveType moveType, engine::Vector3 direction);
    void ChangeAnim(MoveType newMoveType);
    void UpdateLayer(int index);
    void ResetRigid();
    AnimationBase* MoveOf(MoveType type) const;
    // The three accessors resolve their handle at each call and give null while it is empty, so
    // test the result.
    engine::Animator* animator() const { return animator_.Get(); }
    engine::Rigidbody* rigidBody() const { return rigid_.Get(); }
    ActorControllerBase* racer() const { return racer_.Get(); }
    // Asks the task handle itself, so there is no second flag to keep in step when a change ends.
    bool changing() const { return changeTask_.IsRunning(); }

    void OnAnimatorMove();
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Task ChangeAnimTask(MoveType newMoveType);
    engine::Task RagdollTimer();
    engine::Handle<engine::Animator> animator_;
    engine::Handle<engine::Rigidbody> rigid_;
    engine::Handle<ActorControllerBase> racer_;
    // Starts as the unit z axis, so there is a usable direction before the first movement arrives.
    engine::Vector3 lastMovementDirection_{0, 0, 1};
    bool stopping_ = false;
    engine::TaskHandle changeTask_;
    // Pairs a bone with one position and rotation; scale is not part of what is kept.
    struct BonePose {
        engine::Handle<engine::Transform> bone;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    std::vector<BonePose> bonePoses_;
};

}  // namespace race
