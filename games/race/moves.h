/*
 * Declares the components that move a racer through each kind of section, all built on
 * AnimationBase. The public overrides start, end and advance a move, while the protected hooks
 * OnReady and AfterEndPhase hold the work between those points. Trampoline and swing are driven by
 * physics and therefore carry a state enum that their coroutines loop on. Changing such a state is
 * how one part of the move ends another.
 */
#pragma once
// The move components of a racer body, one per kind of path section.
#include "engine/core/layer_mask.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "games/race/anim_controller.h"

namespace engine {
class Rigidbody;
class Collision;
}

namespace race {

class SlideRoad;
class AnimationScript;
class ColliderListener;

class RunAnim : public AnimationBase {
    PA_TYPE(RunAnim, AnimationBase)
public:
    // Change of Forward per second, for speeding up and slowing down alike; 2 means half a second
    // for the full range.
    float runAnimSmoothness = 2.0f;
    void Move() override;
    void Stop() override;
    void EndAnim(bool resetForward) override;
};

class UnbalancedRunAnim : public AnimationBase {
    PA_TYPE(UnbalancedRunAnim, AnimationBase)
};

class DanceAnim : public AnimationBase {
    PA_TYPE(DanceAnim, AnimationBase)
public:
    void StartAnim() override;
    void EndAnim(bool resetForward) override;
};

class ClimbForwardAnim : public AnimationBase {
    PA_TYPE(ClimbForwardAnim, AnimationBase)
public:
    void StartAnim() override;
    void EndAnim(bool resetForward) override;
    void OnRootMotion(engine::Vector3 delta) override;

protected:
    void OnReady() override;
};

class ClimbUpAnim : public AnimationBase {
    PA_TYPE(ClimbUpAnim, AnimationBase)
public:
    void StartAnim() override;
    void EndAnim(bool resetForward) override;
    void OnRootMotion(engine::Vector3 delta) override;

protected:
    void AfterEndPhase() override;
};

class LadderAnim : public AnimationBase {
    PA_TYPE(LadderAnim, AnimationBase)
public:
    void StartAnim() override;
    void EndAnim(bool resetForward) override;
    void OnRootMotion(engine::Vector3 delta) override;

protected:
    // The ladder needs root motion for getting on, not for the climb that follows.
    void OnReady() override { ApplyRootMotion = false; }
    void AfterEndPhase() override;
};

class RopeAnim : public AnimationBase {
    PA_TYPE(RopeAnim, AnimationBase)
public:
    void StartAnim() override;
    void EndAnim(bool resetForward) override;
    void OnRootMotion(engine::Vector3 delta) override;

protected:
    void AfterEndPhase() override;
};

class SlideRunAnim : public AnimationBase {
    PA_TYPE(SlideRunAnim, AnimationBase)
public:
    float runAnimSmoothness = 2.0f;
    engine::LayerMask sliderRoadLayer;  // the slide roads' layers (scene: "SlideRoad")
    // The road that roadToken_ belongs to. The two are set and cleared together.
    engine::Handle<SlideRoad> activeRoad;
    void Move() override;
    void Stop() override;
    void EndAnim(bool resetForward) override;
    void Update() override;

protected:
    void OnReady() override;

private:
    void Disconnect();
    int roadToken_ = 0;
};

class RampAnim : public AnimationBase {
    PA_TYPE(RampAnim, AnimationBase)
public:
    void StartAnim() override;
    void EndAnim(bool resetForward) override;
    void OnRootMotion(engine::Vector3 delta) override;

protected:
    void OnReady() override;

private:
    // Plays the stage's recorded ramp points on the body, started by OnReady.
    engine::Task Replay();
};

class ZiplineAnim : public AnimationBase {
    PA_TYPE(ZiplineAnim, AnimationBase)
public:
    void StartAnim() override;
    void EndAnim(bool resetForward) override;
    void OnRootMotion(engine::Vector3 delta) override;

protected:
    void OnReady() override;

private:
    // Carries the body along the stage's zipline, started by OnReady.
    engine::Task Ride();
};

// A good run goes waiting, jumping, onTrampoline, finished. A fatal fall goes from jumping back to
// waiting once the death delay has passed.
enum class TrampolineState { waiting = 0, jumping = 1, onTrampoline = 2, falling = 3, finished = 4 };

class TrampolineAnim : public AnimationBase {
    PA_TYPE(TrampolineAnim, AnimationBase)
public:
    TrampolineState playerState = TrampolineState::waiting;
    // Which layers the short downward ray can hit. It must include the landing ground as well as
    // the trampoline, because the bounce ends on a collider that is not tagged as one.
    engine::LayerMask trampolineLayer = engine::LayerMask::Everything;
    // Height of the body at take-off; dropping below it during the first jump is fatal.
    float safeHeight = 0;
    void StartAnim() override;
    void EndAnim(bool resetForward) override;
    void OnRootMotion(engine::Vector3 delta) override;
    void Jump();
    void TestDie();
    // Clip event of the take-off clip: jumps while this move is current.
    void TrampolineTakeOff();

protected:
    void AfterEndPhase() override;

private:
    engine::Task JumpTask();
    engine::Task BounceTask();
    void FallDeath();
    engine::Task FallDeathTask();
    // Stays set after a fall until the next StartAnim, so that one jump causes one failure.
    bool fallDeathStarted_ = false;
};

// A full run passes through the states in order. A missed grab goes from Jumping directly to
// Falling, and a fatal fall returns to Waiting.
enum class SwingState { Waiting = 0, Jumping = 1, OnSwing = 2, Falling = 3, Grounded = 4 };

class SwingAnim : public AnimationBase {
    PA_TYPE(SwingAnim, AnimationBase)
public:
    SwingState swingState = SwingState::Waiting;
    // Distance from the swing's point to the racer, measured along the racer's up and forward axes
    // and subtracted from the swing's position.
    engine::Vector3 actorPositionOffset{0, 0.9f, 0.1f};
    // Set on the grab and kept after letting go; Update follows it just while the state is
    // OnSwing.
    engine::Handle<engine::GameObject> activeSwing;
    engine::Handle<AnimationScript> swingAnimation;
    // Height of the body when it leaps. Landing is allowed down to 0.5 below it, and a fall past
    // 0.75 is fatal.
    float safeHeight = 0;
    // Made dynamic when the move starts; empty entries are skipped.
    std::vector<engine::Handle<engine::Rigidbody>> handColliders;

    void StartAnim() override;
    void EndAnim(bool resetForward) override;
    void OnRootMotion(engine::Vector3 delta) override;
    void Jump();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnCollision(const engine::Collision& collision);
    engine::Task SlowDown();
    engine::Task JumpTask();
    engine::Task SwingLoop();
    engine::Task FallTask();
    void FallDeath();
    engine::Task FallDeathTask();
    void Land();
    // Created in Awake; its collision event is what turns a jump into a grab and a fall into a
    // landing.
    engine::Handle<ColliderListener> listener_;
};

}  // namespace race
