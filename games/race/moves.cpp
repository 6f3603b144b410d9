/*
 * Drives a racer body through the sections of a track, one component per kind of section. A timed
 * move sets its animator flags in StartAnim, calls BeginStart, and does its own work from OnReady
 * or a jump call; most then close through an EndPhase task, while the swing closes in Land. Longer
 * motions are coroutines kept in tasks_, which fetch the body from its handle again after a wait
 * because it can be gone by then. Ramp, zipline, trampoline and swing switch the controller's
 * inner state off while they own the motion. The running moves just ease the Forward parameter.
 */
#include "games/race/moves.h"

#include "engine/anim/animator.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics3d/capsule_collider.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "games/race/actor_controller.h"
#include "games/race/animation_script.h"
#include "games/race/collider_listener.h"
#include "games/race/obstacles.h"
#include "games/race/race_time.h"
#include "games/race/stage_script.h"
#include "games/race/track_data.h"

namespace race {

PA_DEFINE_TYPE(RunAnim, "RunAnim", "race.RunAnim") { b.Field("runAnimSmoothness", &RunAnim::runAnimSmoothness); }
PA_DEFINE_TYPE(UnbalancedRunAnim, "UnbalancedRunAnim", "race.UnbalancedRunAnim") {}
PA_DEFINE_TYPE(DanceAnim, "DanceAnim", "race.DanceAnim") {}
PA_DEFINE_TYPE(ClimbForwardAnim, "ClimbForwardAnim", "race.ClimbForwardAnim") {}
PA_DEFINE_TYPE(ClimbUpAnim, "ClimbUpAnim", "race.ClimbUpAnim") {}
PA_DEFINE_TYPE(LadderAnim, "LadderAnim", "race.LadderAnim") {}
PA_DEFINE_TYPE(RopeAnim, "RopeAnim", "race.RopeAnim") {}
PA_DEFINE_TYPE(SlideRunAnim, "SlideRunAnim", "race.SlideRunAnim") {
    b.Field("runAnimSmoothness", &SlideRunAnim::runAnimSmoothness);
    b.Field("sliderRoadLayer", &SlideRunAnim::sliderRoadLayer);
}
PA_DEFINE_TYPE(RampAnim, "RampAnim", "race.RampAnim") {}
PA_DEFINE_TYPE(ZiplineAnim, "ZiplineAnim", "race.ZiplineAnim") {}
PA_DEFINE_TYPE(TrampolineAnim, "TrampolineAnim", "race.TrampolineAnim") {
    b.Field("trampolineLayer", &TrampolineAnim::trampolineLayer);
    // Registered by name so that the take-off clip's event can reach the method.
    b.Method("TrampolineTakeOff", &TrampolineAnim::TrampolineTakeOff);
}
PA_DEFINE_TYPE(SwingAnim, "SwingAnim", "race.SwingAnim") {
    b.Field("actorPositionOffset", &SwingAnim::actorPositionOffset);
    b.Field("handColliders", &SwingAnim::handColliders);
}

namespace {

// Accepts null, so the root motion hooks can pass on a transform that is missing without testing
// it themselves.
void AddPosition(engine::Transform* t, engine::Vector3 delta) {
    if (t) t->set_position(t->position() + delta);
}

// Clears both velocities before the kinematic switch, so no old speed is left in the body when a
// later jump makes it dynamic again.
void StopBody(engine::Rigidbody* rb, bool kinematic) {
    if (!rb) return;
    rb->set_velocity(engine::Vector3::zero);
    rb->set_angularVelocity(engine::Vector3::zero);
    rb->set_isKinematic(kinematic);
}

}  // namespace

// ---- run ----

void RunAnim::Move() {
    // The step is scaled by frame time: at the default smoothness of 2, a 0.02 s frame adds 0.04,
    // so going from 0 to 1 takes half a second at any frame rate.
    forward = engine::Mathf::Clamp01(forward + runAnimSmoothness * DeltaTime());
    SetFloat("Forward", forward);
}

void RunAnim::Stop() {
    forward = engine::Mathf::Clamp01(forward - runAnimSmoothness * DeltaTime());
    SetFloat("Forward", forward);
}

// The base Stop is named explicitly because this class's own Stop would just lower Forward by one
// frame's step. Without resetForward the value is left as it is for the move that follows.
void RunAnim::EndAnim(bool resetForward) {
    isReady = false;
    if (resetForward) AnimationBase::Stop();
}

// ---- dance ----

void DanceAnim::StartAnim() {
    // Dance skips BeginStart: it is ready at once, and the ChangeAnim task runs beside it.
    tasks_.push_back(engine::StartTask(this, ChangeAnim()));
    isReady = true;
}

void DanceAnim::EndAnim(bool) { SetFloat("DanceId", -1); }

// ---- climbs ----

void ClimbForwardAnim::StartAnim() {
    SetBool("IsForwardClimb", true);
    BeginStart();
    // Root motion carries the racer during the start phase of the climb, until OnReady switches it
    // off again.
    ApplyRootMotion = true;
}

// Root motion goes off first, then the racer is put on the position from Resync, which replaces
// whatever place the clip's motion led to.
void ClimbForwardAnim::OnReady() {
    ApplyRootMotion = false;
    if (engine::Transform* t = racerTransform()) t->set_position(Resync());
}

// The flag argument is ignored: a climb resets through the base Stop in either case. Readiness
// drops before the end phase is queued, so code that tests isReady already sees the move as over.
void ClimbForwardAnim::EndAnim(bool) {
    isReady = false;
    SetBool("IsForwardClimb", false);
    AnimationBase::Stop();
    tasks_.push_back(engine::StartTask(this, EndPhase(endDuration, false)));
}

// The climbs and the rope shift the racer transform, while ladder, ramp, zipline, trampoline and
// swing shift the rigidbody's transform. Mixing the two would move the wrong object.
void ClimbForwardAnim::OnRootMotion(engine::Vector3 delta) { AddPosition(racerTransform(), delta); }

void ClimbUpAnim::StartAnim() {
    SetBool("IsUpClimb", true);
    BeginStart();
}

void ClimbUpAnim::EndAnim(bool) {
    isReady = false;
    SetBool("IsUpClimb", false);
    AnimationBase::Stop();
    tasks_.push_back(engine::StartTask(this, EndPhase(endDuration, false)));
}

void ClimbUpAnim::OnRootMotion(engine::Vector3 delta) { AddPosition(racerTransform(), delta); }

namespace {

// A short glide of the racer onto the re-synced path position.
engine::Task Glide(engine::Handle<engine::Transform> racer, engine::Handle<engine::Transform> body,
                   engine::Vector3 target, bool onFixedStep) {
    // Each pass covers 5 * dt of the gap still left, so the motion slows as it nears the target.
    // With 0.02 s steps that is a tenth per pass, and about ten passes leave roughly 0.35 of the
    // gap when the start point is the racer itself.
    float elapsed = 0;
    while (elapsed < 0.2f) {
        // Looked up on each pass because the racer may be destroyed during the wait below.
        engine::Transform* r = racer.Get();
        if (!r) co_return;
        // The time step must come from the same clock as the wait below, or the glide would last
        // longer or shorter than 0.2 s.
        const float dt = onFixedStep ? FixedDeltaTime() : DeltaTime();
        // In the per-frame mode a given body supplies the start point of the blend; an empty
        // handle falls back to the racer's own position.
        const engine::Vector3 from = body ? body->position() : r->position();
        r->set_position(engine::Vector3::Lerp(onFixedStep ? r->position() : from, target, 5 * dt));
        if (onFixedStep)
            co_await engine::Wait::FixedStep();
        else
            co_await engine::Wait::EndOfFrame();
        elapsed += dt;
    }
}

}  // namespace

// Resync is called once and even when there is no racer transform. The glide then aims at that
// fixed point, frame by frame, blending from this component's own transform.
void ClimbUpAnim::AfterEndPhase() {
    const engine::Vector3 target = Resync();
    if (engine::Transform* r = racerTransform())
        tasks_.push_back(engine::StartTask(this, Glide(r, transform(), target, false)));
}

void LadderAnim::StartAnim() {
    ApplyRootMotion = true;
    SetBool("OnLadder", true);
    BeginStart();
}

void LadderAnim::EndAnim(bool) {
    isReady = false;
    SetBool("OnLadder", false);
    AnimationBase::Stop();
    tasks_.push_back(engine::StartTask(this, EndPhase(endDuration, true)));
}

void LadderAnim::OnRootMotion(engine::Vector3 delta) { AddPosition(rigidTransform(), delta); }

// Unlike the climb up and the rope, the ladder does not glide: the body is set straight onto the
// path position once the end phase is over.
void LadderAnim::AfterEndPhase() {
    SetTrigger("Finish");
    if (engine::Transform* t = rigidTransform()) t->set_position(Resync());
}

void RopeAnim::StartAnim() {
    SetBool("OnRope", true);
    BeginStart();
}

void RopeAnim::EndAnim(bool) {
    isReady = false;
    SetBool("OnRope", false);
    AnimationBase::Stop();
    tasks_.push_back(engine::StartTask(this, EndPhase(endDuration, false)));
}

void RopeAnim::OnRootMotion(engine::Vector3 delta) { AddPosition(racerTransform(), delta); }

// Passes an empty body and asks for fixed steps, so the glide starts from the racer's own position
// and advances in time with physics.
void RopeAnim::AfterEndPhase() {
    const engine::Vector3 target = Resync();
    if (engine::Transform* r = racerTransform())
        tasks_.push_back(engine::StartTask(this, Glide(r, {}, target, true)));
}

// ---- slide run ----

void SlideRunAnim::Move() {
    forward = engine::Mathf::Clamp01(forward + runAnimSmoothness * DeltaTime());
    SetFloat("Forward", forward);
}

void SlideRunAnim::Stop() {
    forward = engine::Mathf::Clamp01(forward - runAnimSmoothness * DeltaTime());
    SetFloat("Forward", forward);
}

void SlideRunAnim::EndAnim(bool resetForward) {
    isReady = false;
    if (resetForward) AnimationBase::Stop();
}

// Clears any turn left in the animator by earlier movement before the slide takes over.
void SlideRunAnim::OnReady() { SetFloat("Turn", 0); }

// The token has to be removed while activeRoad still points at the road, so the handle is cleared
// afterwards. With no road connected this just resets the two fields, so repeated calls do no
// harm.
void SlideRunAnim::Disconnect() {
    if (SlideRoad* road = activeRoad.Get()) road->onDeltaChanged.Remove(roadToken_);
    activeRoad = nullptr;
    roadToken_ = 0;
}

// Looks for a slide road under the racer and keeps exactly one subscription to its movement. Other
// moves stay attached to the same body, hence the test that this one is current.
void SlideRunAnim::Update() {
    if (!isReady || !animControl || animControl->currentAnim.Get() != this) return;
    engine::RaycastHit hit;
    // The cast starts 0.2 above the feet so that the small box does not begin inside the road
    // surface.
    const engine::Vector3 origin = transform()->position() + engine::Vector3{0, 0.2f, 0};
    if (!engine::Physics::BoxCast(origin, {0.03f, 0.03f, 0.03f}, engine::Vector3::down, hit,
                                  engine::Quaternion::identity, engine::Mathf::Infinity, sliderRoadLayer)) {
        // Losing the ground ends the move. The subscription is dropped here because clearing
        // isReady makes later updates return at the top, which also keeps Fail from being called
        // again on the next frame.
        Disconnect();
        isReady = false;
        if (ActorControllerBase* racer = control.Get()) racer->Fail({0, -0.001f, 5});
        return;
    }
    SlideRoad* road = hit.collider ? hit.collider->GetComponent<SlideRoad>() : nullptr;
    // Staying on the same road keeps the existing subscription; adding one per frame would apply
    // the road's motion many times over.
    if (road && road == activeRoad.Get()) return;
    // A hit on something without a SlideRoad also ends the old subscription, but the racer does
    // not fail for it.
    Disconnect();
    if (road) {
        activeRoad = road;
        engine::Handle<SlideRunAnim> self(this);
        // The road carries the racer by adding its own movement to the body. The callback holds a
        // handle rather than a raw pointer because the road may outlive this component.
        roadToken_ = road->onDeltaChanged.Add([self](engine::Vector3 delta) {
            if (self) AddPosition(self->rigidTransform(), delta);
        });
    }
}

// ---- ramp ----

void RampAnim::StartAnim() {
    ApplyRootMotion = false;
    BeginStart();
}

void RampAnim::OnReady() { tasks_.push_back(engine::StartTask(this, Replay())); }

// Plays back recorded points instead of simulating: one point per fixed step, so 150 points at a
// 0.02 s step take 3 seconds. When there is no stage, simulation or ramp data the loop is skipped
// and the move goes directly to its end phase.
engine::Task RampAnim::Replay() {
    animControl->SetInnerState(false);
    ActorControllerBase* racer = control.Get();
    StageScript* stage = racer ? racer->CurrentStage() : nullptr;
    PhysicsSimulation* sim = stage ? stage->simulationData.Get() : nullptr;
    if (sim && sim->GetRampData()) {
        // The shared pointer keeps the data alive while its point list is copied.
        const std::shared_ptr<RampData> data = sim->GetRampData();
        engine::Handle<engine::Transform> simT = sim->transform();
        const std::vector<PointData> points = data->movePoints;  // a bake may replace the asset's list
        for (const PointData& p : points) {
            engine::Transform* t = rigidTransform();
            if (!t || !simT) co_return;
            // Points are stored in the simulation's local space and converted at each step, so
            // they land correctly wherever the stage stands.
            t->set_position(simT->TransformPoint(p.point));
            // The flags persist between points: a state that is not repeated stays in the animator
            // until another point, or the lines after the loop, clears it.
            switch (p.state) {
                case PointState::onRamp:
                    SetBool("OnRamp", true);
                    break;
                case PointState::onAir:
                    SetBool("IsFalling", true);
                    break;
                case PointState::finished:
                    SetBool("OnRamp", false);
                    ApplyRootMotion = true;
                    break;
                case PointState::onGround:
                    break;
            }
            co_await engine::Wait::FixedStep();
        }
    }
    // Cleared again here for recordings that hold no finished point and for runs with no data.
    SetBool("OnRamp", false);
    SetBool("IsFalling", false);
    tasks_.push_back(engine::StartTask(this, EndPhase(endDuration, true)));
    animControl->SetInnerState(true);
}

void RampAnim::EndAnim(bool) {
    isReady = false;
    AnimationBase::Stop();
    SetTrigger("Finish");
}

void RampAnim::OnRootMotion(engine::Vector3 delta) { AddPosition(rigidTransform(), delta); }

// ---- zipline ----

void ZiplineAnim::StartAnim() {
    // Root motion carries the body while it gets onto the line; Ride switches it off before moving
    // the body by script.
    ApplyRootMotion = true;
    SetBool("OnZipline", true);
    BeginStart();
}

void ZiplineAnim::OnReady() { tasks_.push_back(engine::StartTask(this, Ride())); }

// Moves the body along a straight line at constant speed for the time that the line's length
// needs. Direction and speed are read once, so changes made during the ride have no effect.
engine::Task ZiplineAnim::Ride() {
    ApplyRootMotion = false;
    animControl->SetInnerState(false);
    ActorControllerBase* racer = control.Get();
    StageScript* stage = racer ? racer->CurrentStage() : nullptr;
    ZiplineData* zip = stage ? stage->ziplineData.Get() : nullptr;
    if (zip) {
        const engine::Vector3 d = zip->GetZiplineDirection();
        const float v = zip->GetZiplineSpeed();
        // No speed is no ride, as a line of no length is.
        float t = v > 0 ? d.magnitude() / v : 0;
        const engine::Vector3 dir = d.normalized();
        while (t > 0) {
            const float dt = DeltaTime();
            AddPosition(rigidTransform(), dir * v * dt);
            t -= dt;
            co_await engine::Wait::EndOfFrame();
        }
    }
    SetBool("OnZipline", false);
    // Control is handed back before the end phase begins; the trampoline, by contrast, waits until
    // its end phase is over.
    animControl->SetInnerState(true);
    tasks_.push_back(engine::StartTask(this, EndPhase(endDuration, true)));
}

void ZiplineAnim::EndAnim(bool) {
    isReady = false;
    AnimationBase::Stop();
    SetTrigger("Finish");
}

void ZiplineAnim::OnRootMotion(engine::Vector3 delta) { AddPosition(rigidTransform(), delta); }

// ---- trampoline ----

void TrampolineAnim::StartAnim() {
    ApplyRootMotion = false;
    // Jump accepts no other state, so a second trampoline in the same race depends on this reset.
    playerState = TrampolineState::waiting;
    // Comes before BeginStart so that it cannot cut off what the new start sets going.
    StopMoveTasks();
    StopBody(rigid.Get(), true);
    animControl->SetInnerState(false);
    fallDeathStarted_ = false;
    BeginStart();
}

void TrampolineAnim::TrampolineTakeOff() {
    // The clip can still fire its event while another move is current or before this one is ready;
    // such events are dropped.
    if (animControl && animControl->currentAnim.Get() == this && isReady) Jump();
}

// Moves from waiting to jumping, so a repeated call adds neither a second push nor a second task.
// The take-off height is kept as the level below which the racer counts as fallen.
void TrampolineAnim::Jump() {
    if (playerState != TrampolineState::waiting) return;
    engine::Transform* t = rigidTransform();
    safeHeight = t ? t->position().y : 0;
    playerState = TrampolineState::jumping;
    SetBool("JumpTrampoline", true);
    tasks_.push_back(engine::StartTask(this, JumpTask()));
}

// Carries the body from take-off to the first touch of the trampoline, or to a fall death when it
// drops below safeHeight.
engine::Task TrampolineAnim::JumpTask() {
    engine::Rigidbody* rb = rigid.Get();
    if (!rb) co_return;
    // A kinematic body ignores forces, so this must precede the push.
    rb->set_isKinematic(false);
    rb->AddForce((racerTransform()->forward() * 1.0f + engine::Vector3::up) * 30.0f);
    while (playerState == TrampolineState::jumping) {
        rb = rigid.Get();
        if (!rb) co_return;
        if (rb->transform()->position().y < safeHeight) {
            // The loop goes on while the death task waits, so the flag keeps Fail from being
            // triggered on each step. It also stops a late trampoline touch from counting.
            if (!fallDeathStarted_) {
                SetBool("IsFalling", true);
                FallDeath();
            }
        } else if (!fallDeathStarted_) {
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(rb->transform()->position(), engine::Vector3::down, hit, 0.05f,
                                         trampolineLayer) &&
                hit.collider && hit.collider->gameObject()->CompareTag("Trampoline")) {
                SetBool("OnTrampoline", true);
                // The state changes before BounceTask starts because that task loops just as long
                // as the state is onTrampoline. The same change ends this loop after the current
                // step.
                playerState = TrampolineState::onTrampoline;
                tasks_.push_back(engine::StartTask(this, BounceTask()));
            }
        }
        rb->AddForce(engine::Vector3::down * 1.65f);
        co_await engine::Wait::FixedStep();
    }
}

// Throws the body up with a force of 300 and forward with 45, then pulls it down by 10 per step,
// much harder than the 1.65 of the first jump, until it lands beyond the trampoline.
engine::Task TrampolineAnim::BounceTask() {
    engine::Rigidbody* rb = rigid.Get();
    if (!rb) co_return;
    rb->AddForce((racerTransform()->forward() * 1.5f + engine::Vector3::up * 10.0f) * 30.0f);
    while (playerState == TrampolineState::onTrampoline) {
        rb = rigid.Get();
        if (!rb) co_return;
        engine::RaycastHit hit;
        // Contact with the trampoline itself is ignored, since the body still touches it when the
        // bounce begins. Landing means that the ray finds a collider with another tag within 0.05
        // below.
        if (engine::Physics::Raycast(rb->transform()->position(), engine::Vector3::down, hit, 0.05f,
                                     trampolineLayer) &&
            hit.collider && !hit.collider->gameObject()->CompareTag("Trampoline")) {
            SetBool("OnTrampoline", false);
            playerState = TrampolineState::finished;
            StopBody(rb, true);
            tasks_.push_back(engine::StartTask(this, EndPhase(endDuration, true)));
            co_return;
        }
        rb->AddForce(engine::Vector3::down * 10.0f);
        co_await engine::Wait::FixedStep();
    }
}

// The controller regains its inner state last, after the base class has closed the move.
void TrampolineAnim::AfterEndPhase() {
    AnimationBase::AfterEndPhase();
    animControl->SetInnerState(true);
}

void TrampolineAnim::OnRootMotion(engine::Vector3 delta) {
    engine::Log::Info("root");
    AddPosition(rigidTransform(), delta);
}

void TrampolineAnim::FallDeath() {
    fallDeathStarted_ = true;
    tasks_.push_back(engine::StartTask(this, FallDeathTask()));
}

// Reports the failure at once and resets 0.65 s later. In between JumpTask keeps pushing the body
// down, and the return to waiting is what ends its loop.
engine::Task TrampolineAnim::FallDeathTask() {
    if (ActorControllerBase* racer = control.Get()) racer->Fail(engine::Vector3::zero);
    co_await engine::Wait::Seconds(0.65f);
    playerState = TrampolineState::waiting;
    isReady = false;
}

void TrampolineAnim::TestDie() {
    // Tasks are stopped first; in the other order the new death task would be stopped too.
    StopMoveTasks();
    FallDeath();
}

void TrampolineAnim::EndAnim(bool) {
    isReady = false;
    AnimationBase::Stop();
}

// ---- swing ----

void SwingAnim::Awake() {
    AnimationBase::Awake();
    // Added in Awake so that it exists when Start subscribes to its collision event.
    listener_ = gameObject()->AddComponent<ColliderListener>();
}

void SwingAnim::Start() {
    if (ColliderListener* l = listener_.Get()) l->onCollisionEnter.Add(this, &SwingAnim::OnCollision);
}

void SwingAnim::StartAnim() {
    isReady = false;
    ApplyRootMotion = false;
    // Old tasks are stopped before SlowDown is queued below, otherwise it could be stopped with
    // them.
    StopMoveTasks();
    StopBody(rigid.Get(), true);
    swingState = SwingState::Waiting;
    animControl->SetInnerState(false);
    for (auto& h : handColliders)
        if (h) h->set_isKinematic(false);
    BeginStart();
    tasks_.push_back(engine::StartTask(this, SlowDown()));
}

// Lowers Forward by 0.02 per fixed step for at most 0.3 s. With 0.02 s steps that is about 15
// steps, so a full run at 1.0 ends near 0.7 rather than at a standstill.
engine::Task SwingAnim::SlowDown() {
    engine::Animator* a = anim.Get();
    if (!a || !a->isInitialized()) co_return;
    float value = a->GetFloat("Forward");
    float elapsed = 0;
    while (elapsed < 0.3f && value > 0) {
        value -= 0.02f;
        if ((a = anim.Get())) a->SetFloat("Forward", value);
        co_await engine::Wait::FixedStep();
        elapsed += FixedDeltaTime();
    }
}

// One input serves two purposes: it leaps towards the swing while waiting and lets go while
// hanging. In the other states it does nothing.
void SwingAnim::Jump() {
    if (!isReady) return;
    if (swingState == SwingState::Waiting) {
        SetBool("StartSwing", true);
        swingState = SwingState::Jumping;
        ApplyRootMotion = true;
        tasks_.push_back(engine::StartTask(this, JumpTask()));
    } else if (swingState == SwingState::OnSwing) {
        // Changed before the push so that Update stops pinning the racer to the swing and
        // SwingLoop ends.
        swingState = SwingState::Falling;
        SetBool("OnSwing", false);
        tasks_.push_back(engine::StartTask(this, FallTask()));
    }
}

engine::Task SwingAnim::JumpTask() {
    engine::Rigidbody* rb = rigid.Get();
    if (!rb) co_return;
    rb->set_isKinematic(false);
    // The leap height is the reference for later: FallTask and Land both measure the fall from it.
    safeHeight = rb->transform()->position().y;
    rb->AddForce((racerTransform()->forward() + engine::Vector3::up) * 36.0f);
    while (swingState != SwingState::OnSwing) {
        rb = rigid.Get();
        if (!rb) co_return;
        // Dropping below the leap height without a grab is a miss. The change to Falling makes
        // this branch run once.
        if (rb->transform()->position().y < safeHeight && swingState == SwingState::Jumping) {
            SetBool("IsFalling", true);
            swingState = SwingState::Falling;
            FallDeath();
        }
        rb->AddForce(engine::Vector3::down * 1.65f);
        co_await engine::Wait::FixedStep();
    }
}

// A swing counts while jumping and the ground while falling, so brushing a swing after letting go
// does not attach the racer again.
void SwingAnim::OnCollision(const engine::Collision& collision) {
    if (!isReady || !collision.gameObject) return;
    if (collision.gameObject->CompareTag("Swing") && swingState == SwingState::Jumping) {
        engine::CapsuleCollider* capsule = collision.gameObject->GetComponentInChildren<engine::CapsuleCollider>();
        // The object that holds the capsule is the one the racer follows; without a capsule it is
        // the object that was hit.
        activeSwing = capsule ? capsule->gameObject() : collision.gameObject;
        AnimationScript* script = nullptr;
        // The animation script may sit on a parent of the swing, so the search climbs until it
        // finds the nearest one.
        for (engine::GameObject* g = activeSwing.Get(); g && !script; g = g->parent())
            script = g->GetComponent<AnimationScript>();
        swingAnimation = script;
        // Set before SwingLoop starts, as the loop runs only in this state.
        swingState = SwingState::OnSwing;
        tasks_.push_back(engine::StartTask(this, SwingLoop()));
        StopBody(rigid.Get(), true);
        SetBool("OnSwing", true);
    }
    if (collision.gameObject->CompareTag("Ground") && swingState == SwingState::Falling) Land();
}

// Pins the racer to the moving swing on each frame, offset along the racer's own axes. With the
// default offset, a swing at (0, 3, 0) and an upright racer facing +z give (0, 2.1, -0.1). The x
// part of the offset is not used.
void SwingAnim::Update() {
    if (!isReady || swingState != SwingState::OnSwing || !activeSwing) return;
    engine::Transform* racer = racerTransform();
    if (!racer) return;
    racer->set_position(activeSwing->transform()->position() - racer->up() * actorPositionOffset.y -
                        racer->forward() * actorPositionOffset.z);
}

engine::Task SwingAnim::SwingLoop() {
    // Leaves the grab animation 1.2 s to play before the loop takes over the animator layer.
    co_await engine::Wait::Seconds(1.2f);
    while (swingState == SwingState::OnSwing) {
        engine::Animator* a = anim.Get();
        AnimationScript* s = swingAnimation.Get();
        // The pose follows the swing instead of running by time: its position is mapped onto the
        // last 30 percent of the clip, so 0.5 gives 0.85. Without a script the clip is held at its
        // end.
        if (a && a->isInitialized() && layerIndex < a->layerCount())
            a->Play("Swing Loop", layerIndex, 0.7f + 0.3f * (s ? s->GetSwingPosition() : 1.0f));
        co_await engine::Wait::EndOfFrame();
    }
}

engine::Task SwingAnim::FallTask() {
    engine::Rigidbody* rb = rigid.Get();
    if (!rb) co_return;
    rb->set_isKinematic(false);
    rb->AddForce((racerTransform()->forward() + engine::Vector3::up) * 30.0f);
    bool fell = false;
    while (swingState != SwingState::Grounded) {
        rb = rigid.Get();
        if (!rb) co_return;
        // Once the body is more than 0.75 below the leap height the fall is fatal; the local flag
        // keeps this from repeating on later steps.
        if (!fell && rb->transform()->position().y < safeHeight - 0.75f) {
            fell = true;
            SetBool("IsFalling", true);
            FallDeath();
        }
        rb->AddForce(engine::Vector3::down * 1.65f);
        co_await engine::Wait::FixedStep();
    }
}

void SwingAnim::Land() {
    engine::Rigidbody* rb = rigid.Get();
    // Ground more than 0.5 below the leap height is no landing. With a leap from 2.0, touching at
    // 1.6 lands, while 1.4 is refused and the death begins below 1.25.
    if (rb && rb->transform()->position().y < safeHeight - 0.5f) return;
    // Grounded is the state that ends FallTask's loop.
    swingState = SwingState::Grounded;
    ApplyRootMotion = false;
    SetBool("StartSwing", false);
    SetBool("OnSwing", false);
    SetBool("IsFalling", false);
    SetTrigger("Finish");
    // The body is frozen before the racer is set on the path, so leftover speed cannot carry it
    // off again. The change to run comes last, when this move has nothing more to do.
    StopBody(rb, true);
    animControl->SetInnerState(true);
    if (engine::Transform* r = racerTransform()) r->set_position(Resync());
    animControl->ChangeAnim(MoveType::run);
}

void SwingAnim::FallDeath() { tasks_.push_back(engine::StartTask(this, FallDeathTask())); }

engine::Task SwingAnim::FallDeathTask() {
    if (ActorControllerBase* racer = control.Get()) racer->Fail(engine::Vector3::zero);
    co_await engine::Wait::Seconds(0.65f);
    swingState = SwingState::Waiting;
    isReady = false;
}

// Can cut the move off in any state, so it clears the three swing flags and freezes the body
// instead of relying on Land.
void SwingAnim::EndAnim(bool) {
    isReady = false;
    SetBool("OnSwing", false);
    SetBool("StartSwing", false);
    SetBool("IsFalling", false);
    StopBody(rigid.Get(), true);
    AnimationBase::Stop();
}

void SwingAnim::OnRootMotion(engine::Vector3 delta) { AddPosition(rigidTransform(), delta); }

}  // namespace race
