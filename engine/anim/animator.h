#pragma once
// The state-machine animator: runs a RuntimeAnimatorController's layers on
// its object at the animation step of each frame (docs/animation.md).
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_state_info.h"
#include "engine/anim/property_accessor.h"
#include "engine/anim/runtime_animator_controller.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/field_traits.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
    static const std::vector<std::pair<const char*, AnimatorUpdateMode>>& Table() {
        static const std::vector<std::pair<const char*, AnimatorUpdateMode>> t = {
            {"Normal", AnimatorUpdateMode::Normal},
            {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
        return t;
    }
};

class Animator : public Component {
    PA_TYPE(Animator, Component)
  public:
    // Serialised.
    std::string controller;  // content path under animations/, without ".json"
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool applyRootMotion = false;
    bool keepAnimatorStateOnDisable = false;

    Animator();
    ~Animator() override;

    std::shared_ptr<const RuntimeAnimatorController> runtimeAnimatorController() const {
        return ctrl_;
    }
    // Swapping the controller starts it afresh in its default states.
    void set_runtimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> value);
    bool isInitialized() const { return ctrl_ != nullptr && awoken(); }

    // Parameters; an unknown name or a wrong type logs a warning.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // A trigger stays set until a transition consumes it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    const std::vector<AnimatorControllerParameter>& parameters() const;

    int layerCount() const { return ctrl_ ? static_cast<int>(ctrl_->layers.size()) : 0; }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // layer 0 always weighs 1

    // Applied at the next evaluation. layer -1 takes the first layer that has
    // the state; the default time restarts the state unless it is current.
    void Play(const std::string& stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // Evaluates now. With 0 it applies pending plays and the pose without
    // advancing time or firing events.
    void Update(float deltaTime);

    // The root motion of the last evaluation, in world space.
    Vector3 deltaPosition() const { return deltaPosition_; }
    Quaternion deltaRotation() const { return deltaRotation_; }

    template <typename T>
    T* GetBehaviour() const {
        for (const auto& layer : behaviours_)
            for (const auto& state : layer)
                for (const auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    // The animation step.
    void Advance(float deltaTime) { Evaluate(deltaTime, true); }
    // The animation step of an animator at rest (docs/animation.md): only
    // its times advance. False, with nothing done, when it is not at rest.
    bool AdvanceAtRest(float deltaTime);

    // Whether the last evaluation found the animator at rest and passed over
    // its pose, transitions and root motion.
    bool restedLastEvaluation() const { return restedLast_; }
    // Passing over animators at rest is on unless PA_ANIM_REST_SKIP=0; tests
    // switch it to compare both ways.
    static bool restSkip() { return restSkip_; }
    static void set_restSkip(bool on) { restSkip_ = on; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Playback {
        int state = -1;
        double time = 0;           // normalised; the integer part counts loops
        double previous = 0;       // before this evaluation's advance
        bool startPending = true;  // events exactly at the start still fire
    };
    struct LayerRun {
        Playback current;
        Playback next;
        bool inTransition = false;
        float transitionElapsed = 0;
        float transitionDuration = 0;
        float weight = 0;
        bool enterPending = false;
        bool hasPendingPlay = false;
        int pendingState = -1;
        float pendingTime = 0;
    };
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    enum class Hook { Enter, Update, Exit };

    void Evaluate(float dt, bool fireEvents);
    void ResetState();
    void Bind();
    void BuildBehaviours();
    int Param(const std::string& name, AnimatorControllerParameterType want, const char* op) const;
    const AnimatorState& StateOf(int layer, int state) const {
        return ctrl_->layers[layer].states[state];
    }
    float StateLength(const AnimatorState& s) const;
    float Multiplier(const AnimatorState& s) const;
    AnimatorStateInfo Info(int layer, const Playback& p) const;
    void Step(int layer, Playback& p, float dt, bool fireEvents);
    bool ParametersHold(const AnimatorStateTransition& t) const;
    bool CheckTransitions(int layer);  // true when one was taken
    bool CheckTransitionsInFull(int layer);
    void NoteParameterChanged(int parameter) { paramChangedAt_[parameter] = ++version_; }
    void StartTransition(int layer, const AnimatorStateTransition& t);
    bool CallHook(int layer, int state, const Playback& p,
                  Hook hook);  // false: evaluation must stop
    // Returns the clip time sampled (0 without a clip).
    float Sample(const Playback& p, int layer, std::vector<float>& out, std::vector<char>& has,
                 std::vector<int>& touched) const;
    void RootDelta(const Playback& p, int layer, float out[6]) const;
    void ApplyPose(bool mayRest);
    void ApplyRootMotion(const float delta[6]);
    void DispatchEvents();

    std::shared_ptr<const RuntimeAnimatorController> ctrl_;
    std::vector<ParamValue> params_;
    std::vector<LayerRun> layers_;
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours_;
    bool hooks_ = false;  // any state has a behaviour
    std::vector<PropertyAccessor> accessors_;
    bool bound_ = false;
    bool evaluating_ = false;
    uint64_t generation_ = 0;  // bumped by every reset; callbacks may trigger one
    std::vector<const AnimationEvent*> events_;
    // Scratch for blending, kept to avoid allocations per frame.
    std::vector<float> values_, layerValues_, sourceValues_, destValues_;
    std::vector<char> has_, layerHas_, sourceHas_, destHas_;
    std::vector<int> touched_, layerTouched_, sourceTouched_, destTouched_;
    PoseWriter writer_;  // kept for its buffer; empty between evaluations
    Vector3 deltaPosition_;
    Quaternion deltaRotation_ = Quaternion::identity;
    // The object's components that take the root motion themselves (they
    // register OnAnimatorMove), in order; looked up again only when the
    // hierarchy changed, as resolving a method by name costs a search.
    struct RootMotionTaker {
        Component* component;
        const MethodInfo* method;
    };
    std::vector<RootMotionTaker> rootMotionTakers_;
    uint64_t rootMotionTakersAt_ = 0;

    // ---- rest (animator_rest.cpp) ----
    // An animator is at rest when its last full evaluation ran no transition
    // and no state hook, moved no root, and wrote a pose that changed nothing:
    // while its parameters, weights and targets stay as they were and its
    // clips sample the same values, evaluating it again changes nothing but
    // its times. Per state, what rules that out or must be checked:
    struct StateTraits {
        bool hooks = false;          // state behaviours run every evaluation
        bool events = false;         // the clip has events that may be crossed
        bool rootMotion = false;     // the clip moves the root
        bool timeInvariant = false;  // every curve has at most one key
        const std::vector<std::pair<int, const AnimationCurve*>>* curves = nullptr;
        // The parameters the state's and the layer's any-state transitions
        // read, each once.
        std::vector<int> transitionParameters;
    };
    // A layer's last check of its transitions that took none: while it
    // stays in that state and none of the parameters those transitions read
    // changed, only an exit time reached can let one go.
    struct TransitionsChecked {
        int state = -1;        // -1: nothing kept
        uint64_t at = 0;       // the version it was checked at
        double exitBefore = 0;  // the least exit time of those whose parameters hold
    };
    // What the rest pose wrote to, as it stood after that write.
    struct RestTarget {
        int slot;
        Object* object;
        PropertyAccessor::Kind kind;
        Vector3 position, scale;
        Quaternion rotation;
        bool flag;  // active or enabled
    };
    struct RestLayer {
        float clipTime = 0;     // the clip time sampled by the rest pose
        double exitBefore = 0;  // an exit-time transition could fire from here
        // What a step of the time reads, as it stands while the parameters do.
        float speed = 1, multiplier = 1, length = 1;
        const AnimationClip* clip = nullptr;
        float clipLength = 0;
        bool heldAtEnd = false;  // a play-once clip sampled at its end samples so on
        double next = 0;  // scratch: the time of this step
    };
    void BuildTraits();
    bool TryRest(float dt, bool fireEvents);
    bool RestPoseCandidate(int layer, float clipTime);
    bool CaptureRestTargets();
    bool RestTargetsStand(const std::vector<RestTarget>& targets) const;
    void EnterRest();
    bool RotationFinite() const;
    static bool SameBits(float a, float b);
    static bool restSkip_;

    uint64_t version_ = 1;  // parameters, weights, plays and resets
    std::vector<std::vector<StateTraits>> traits_;
    std::vector<uint64_t> paramChangedAt_;  // per parameter, the version of its last change
    std::vector<TransitionsChecked> checked_;  // per layer
    std::vector<float> lastClipTime_;  // per layer, at the last sample
    std::vector<int> lastSampledState_;
    bool restPose_ = false;  // this evaluation's pose write changed nothing
    bool atRest_ = false;
    bool restedLast_ = false;
    uint64_t restVersion_ = 0;
    std::vector<RestLayer> restLayers_;
    std::vector<RestTarget> restTargets_, restScratch_;
    // The pose and hierarchy counts at which the rest targets last stood as
    // captured and the rotation was finite: while both stand, nothing moved.
    uint64_t restPoseAt_ = 0, restHierarchyAt_ = 0;
    std::vector<const AnimationEvent*> restEvents_;
};

}  // namespace engine
