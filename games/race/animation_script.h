/*
 * Keeps the settings, clock and state of each animated transform in an entry, while the script
 * holds what all entries share: curve, loop mode, speed and the running flag. Entries live by
 * value in the script's list and point back to it for the curve and loop mode. Listeners are
 * stored by the script, either by time for all entries or by entry index for value changes.
 */
#pragma once
// Transform animations along one shared curve: move, rotate or scale a
// transform from a start value to a destination, with delays, three loop
// modes, an incremental mode and callbacks at chosen curve times. The
// race's moving obstacles are built on it.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/curve_json.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Rigidbody;
}

namespace race {

// The numbers are written out, so reordering the names does not change the value of any of them.
enum class AnimationType { Move = 0, Rotate = 1, Scale = 2 };
enum class LoopType { Loop = 0, PingPong = 1, Once = 2 };

class AnimationScript;

struct AnimationConstraints {
    using IsRecord = void;
    bool doNotAnimateX = false, doNotAnimateY = false, doNotAnimateZ = false;
    template <typename V>
    void Visit(V&& v) {
        v("doNotAnimateX", doNotAnimateX);
        v("doNotAnimateY", doNotAnimateY);
        v("doNotAnimateZ", doNotAnimateZ);
    }
};

struct AnimationData {
    using IsRecord = void;
    // Started and Finished are the waiting states before and after a pass; time advances only in
    // Running.
    enum class AnimState { Started = 0, Running = 1, Finished = 2 };

    engine::Handle<engine::Transform> transform;
    AnimationType animationType = AnimationType::Move;
    bool localSpace = true;
    engine::Vector3 startValue;
    engine::Vector3 destValue;
    // When set, both startValue and destValue are offsets from the value the transform has at
    // Init.
    bool useDestValueAsDelta = false;
    bool incremental = false;
    // The clock value of the first pass, on the curve's 0 to 1 scale and not in seconds of delay.
    float timeOffset = 0;
    float delayOnStart = 0;
    float delayOnFinish = 0;
    AnimationConstraints constraints;
    std::function<void()> onAnimationStarted;
    std::function<void()> onAnimationFinished;
    std::function<void(engine::Vector3)> onCurrentValueChanged;

    // Not owned, and null until Init. The script holds the entry, so the pointer is good for as
    // long as the entry stays in that script.
    AnimationScript* _baseScript = nullptr;
    AnimState _animState = AnimState::Started;
    float _animTime = 0;
    // The clock value the pass is heading for: 1 toward the destination, 0 on the way back.
    int destAnimTime = 1;
    engine::Vector3 currentValue;
    // The authored length of a pass, kept so that incremental loops can rebuild the destination
    // after the start has wrapped.
    engine::Vector3 _animDistance;
    // Shared by both delays, so it is zeroed whenever one of them ends.
    float _currentDelayTime = 0;
    engine::Handle<engine::Rigidbody> _rigidbody;

    // Presents the authored settings by name and leaves out callbacks and running state. A new
    // setting has to be listed here for visitors to see it.
    template <typename V>
    void Visit(V&& v) {
        v("transform", transform);
        v("animationType", animationType);
        v("localSpace", localSpace);
        v("startValue", startValue);
        v("destValue", destValue);
        v("useDestValueAsDelta", useDestValueAsDelta);
        v("incremental", incremental);
        v("timeOffset", timeOffset);
        v("delayOnStart", delayOnStart);
        v("delayOnFinish", delayOnFinish);
        v("constraints", constraints);
    }

    void Init(AnimationScript* script, bool animatePhysics);
    float UpdateAnimTime(float step);
    void UpdateAnimation(float curveValue);
    engine::Vector3 Evaluate(float curveValue) const;
    void FinishAnimation();
    void ResetAnimation();
    // The sign carries the direction: 0.3 on the way out reads 0.3, and on the way back -0.3.
    float GetCurrentAnimTime() const { return destAnimTime == 0 ? -_animTime : _animTime; }
    engine::Vector3 Value() const;  // the animated property now, in the entry's space

private:
    void Show(float time);
    void Apply(engine::Vector3 value);
};

class AnimationScript : public engine::Component {
    PA_TYPE(AnimationScript, engine::Component)
public:
    std::vector<AnimationData> animations;
    // Shared by all entries; they differ in delays, offset and values, not in the shape of their
    // motion.
    engine::AnimationCurve animationCurve{{{0, 0}, {1, 1}}};
    LoopType loopType = LoopType::Loop;
    float speedFactor = 1;
    bool animatePhysics = false;
    bool autoStart = true;
    bool _animationStarted = false;

    // Only opens the gate that Step checks. Entries keep their clocks across a stop, so this
    // resumes where they were.
    void StartAnimation() { _animationStarted = true; }
    void StopAnimation() { _animationStarted = false; }
    void ResetAnimation();
    void OnAnimationStep(float time, std::function<void(int)> callback);
    void OnItemAnimUpdated(int index, std::function<void(engine::Vector3)> callback);
    float GetCurrentAnimTime(int index) const;
    float GetSwingPosition() const;
    // Runs `Start` now for scripts built in code after their object woke.
    void Begin();
    // Takes unscaled seconds; the script's factor and the global multiplier are applied inside.
    void Step(float step);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // A list and not a map, so callbacks due in the same step run in the order their keys were
    // first registered.
    std::vector<std::pair<float, std::function<void(int)>>> _animationCallback;
    // Keyed by position in animations, so reordering or removing entries changes which entry a
    // listener follows.
    std::map<int, std::function<void(engine::Vector3)>> _animationDeltaCallback;
    bool begun_ = false;
};

// Builds a curve from keys (time, value, inTangent, outTangent).
engine::AnimationCurve MakeCurve(std::vector<engine::Keyframe> keys);

}  // namespace race

namespace engine {
// Gives the enum values their text names. The specialization has to stand in the namespace of the
// template it specializes, hence the return to engine here.
template <>
struct EnumNames<race::AnimationType> {
    static const std::vector<std::pair<const char*, race::AnimationType>>& Table() {
        using A = race::AnimationType;
        // Built once on first use and then shared, which is why a reference can be returned. A new
        // enum value needs its own pair here.
        static const std::vector<std::pair<const char*, A>> t{{"Move", A::Move}, {"Rotate", A::Rotate}, {"Scale", A::Scale}};
        return t;
    }
};
template <>
struct EnumNames<race::LoopType> {
    static const std::vector<std::pair<const char*, race::LoopType>>& Table() {
        using L = race::LoopType;
        static const std::vector<std::pair<const char*, L>> t{{"Loop", L::Loop}, {"PingPong", L::PingPong}, {"Once", L::Once}};
        return t;
    }
};
}  // namespace engine
