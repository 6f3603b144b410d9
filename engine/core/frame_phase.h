#pragma once

namespace engine {

// The steps of one frame, in order (docs/engine.md).
enum class FramePhase {
    Idle,
    Begin,
    Input,
    Platform,
    StartPass1,
    FixedStep,
    UiEvents,
    StartPass2,
    Update,
    Tasks,
    DelayedCalls,
    Tweens,
    Animation,
    LateUpdate,
    Render,
    EndOfFrame,
    DestroyFlush,
    SceneLoad,
};

const char* ToString(FramePhase phase);

// A subsystem that takes part in the frame (physics, UI, tweens, animation,
// rendering, platform queues). Systems run in the order they were added.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnPlatformQueue() {}
    virtual void OnFixedStepBegin() {}          // transform to body sync
    virtual void OnPhysicsStep(float /*dt*/) {}  // step and write back
    virtual void OnContactCallbacks() {}
    virtual void OnUiEvents() {}
    virtual void OnPointerEvents() {}
    virtual void OnTweens() {}
    virtual void OnAnimation() {}
    virtual void OnAfterLateUpdate() {}
    virtual void OnLayoutAndRender() {}
    virtual void OnEndOfFrame() {}
    virtual void OnSceneUnloaded() {}
};

}  // namespace engine
