/*
 * Drives each entry through a small state machine on every frame or physics step and writes the
 * resulting value to its transform or body. Begin must run first, because it links the entries to
 * the script and resolves their start values. Step then scales the time, lets each entry advance
 * its own clock, and fires the callbacks whose key lies in the stretch just covered. Within an
 * entry the clock goes through the script's shared curve, the curve value blends start and
 * destination, and the change is reported to listeners.
 */
#include "games/race/animation_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/math/mathf.h"
#include "engine/physics3d/rigidbody.h"
#include "games/race/gameplay_manager.h"
#include "games/race/race_time.h"

namespace race {

PA_DEFINE_TYPE(AnimationScript, "AnimationScript", "race.AnimationScript") {
    b.Field("animations", &AnimationScript::animations);
    b.Field("animationCurve", &AnimationScript::animationCurve);
    b.Field("loopType", &AnimationScript::loopType);
    b.Field("speedFactor", &AnimationScript::speedFactor);
    b.Field("animatePhysics", &AnimationScript::animatePhysics);
    b.Field("autoStart", &AnimationScript::autoStart);
}

engine::AnimationCurve MakeCurve(std::vector<engine::Keyframe> keys) { return engine::AnimationCurve(std::move(keys)); }

namespace {

// fmod keeps the sign of its input: 450 gives 90 and -450 gives -90.
float Mod360(float v) { return std::fmod(v, 360.0f); }

}  // namespace

// Reads the space that Apply writes, so a value taken here can be used directly as a start or
// destination. A missing transform gives a default vector.
engine::Vector3 AnimationData::Value() const {
    engine::Transform* t = transform.Get();
    if (!t) return {};
    switch (animationType) {
        case AnimationType::Move:
            return localSpace ? t->localPosition() : t->position();
        case AnimationType::Rotate:
            return localSpace ? t->localEulerAngles() : t->eulerAngles();
        case AnimationType::Scale:
            return localSpace ? t->localScale() : t->lossyScale();
    }
    return {};
}

void AnimationData::Init(AnimationScript* script, bool animatePhysics) {
    _baseScript = script;
    // Taken before the delta shift below; that shift moves both ends equally, so the distance
    // stays right.
    _animDistance = destValue - startValue;
    if (animatePhysics)
        if (engine::Transform* t = transform.Get()) {
            // Reuses a body already on the object. It is made kinematic and free of gravity so
            // that only the animation moves it, not forces.
            engine::Rigidbody* rb = t->gameObject()->GetComponent<engine::Rigidbody>();
            if (!rb) rb = t->gameObject()->AddComponent<engine::Rigidbody>();
            rb->set_useGravity(false);
            rb->set_isKinematic(true);
            _rigidbody = rb;
        }
    // Turns both ends from offsets into real values. With start 0, destination 2 and a present
    // value of 5, the entry runs from 5 to 7. Running this twice would shift it twice.
    if (useDestValueAsDelta) {
        const engine::Vector3 now = Value();
        startValue = startValue + now;
        destValue = destValue + now;
    }
    _animTime = timeOffset;
    destAnimTime = 1;
    _animState = AnimState::Started;
}

void AnimationData::Show(float time) {
    // An entry has no curve to read until Init has linked it to its script.
    if (!_baseScript) return;
    UpdateAnimation(_baseScript->animationCurve.Evaluate(time));
}

// Advances the clock by one already scaled step and returns the time that Step uses for its
// callbacks. Changing state uses up a call: leaving Started or Finished shows the current time
// without advancing it, and movement goes on with the next Running call.
float AnimationData::UpdateAnimTime(float step) {
    switch (_animState) {
        case AnimState::Started:
            // The delay is tested before the step is added, so it ends on a step boundary. A delay
            // of 0.05 with steps of 0.02 waits three calls and starts on the fourth. Since steps
            // are scaled, a higher speed also shortens delays.
            if (_currentDelayTime < delayOnStart) {
                _currentDelayTime += step;
                Show(0);
                // Zero leaves Step an empty window, so no timed callback fires during a delay.
                return 0;
            }
            if (onAnimationStarted) onAnimationStarted();
            _currentDelayTime = 0;
            _animState = AnimState::Running;
            Show(_animTime);
            return _animTime;
        case AnimState::Running:
            _animTime += destAnimTime == 1 ? step : -step;
            // Clamping makes an overshooting step land exactly on the end: 0.98 plus 0.04 becomes
            // 1, which the test below recognizes.
            _animTime = engine::Mathf::Clamp01(_animTime);
            // Runs before Show because it may rewind the time or move the ends; the value shown
            // afterwards already belongs to the new pass.
            if (std::fabs(_animTime - static_cast<float>(destAnimTime)) < 1e-6f) FinishAnimation();
            Show(_animTime);
            return _animTime;
        case AnimState::Finished:
            if (_currentDelayTime < delayOnFinish) {
                _currentDelayTime += step;
                Show(1);
                return 0;
            }
            _currentDelayTime = 0;
            _animState = AnimState::Started;
            Show(_animTime);
            return _animTime;
    }
    return _animTime;
}

// Chooses what follows a completed pass. Once changes nothing, so the time stays at 1 and later
// steps keep showing the end value.
void AnimationData::FinishAnimation() {
    if (onAnimationFinished) onAnimationFinished();
    if (!_baseScript) return;
    switch (_baseScript->loopType) {
        case LoopType::Once:
            break;
        case LoopType::PingPong: {
            // The direction flips at both ends, but the next state differs: the destination leads
            // to Finished and its delay, the start leads to Started and its delay.
            const bool reachedDest = destAnimTime == 1;
            destAnimTime = reachedDest ? 0 : 1;
            _animState = reachedDest ? AnimState::Finished : AnimState::Started;
            break;
        }
        case LoopType::Loop:
            _animTime = 0;
            _animState = AnimState::Finished;
            // Each pass continues where the last one ended. A turn from 0 to 90 becomes 90 to 180,
            // and after 270 to 360 it is 0 to 90 again, which keeps angles from growing without
            // limit.
            if (incremental) {
                startValue = {Mod360(destValue.x), Mod360(destValue.y), Mod360(destValue.z)};
                destValue = startValue + _animDistance;
            }
            break;
    }
}

// Unclamped, so a curve that rises above 1 or falls below 0 carries the value past its ends.
engine::Vector3 AnimationData::Evaluate(float c) const { return engine::Vector3::LerpUnclamped(startValue, destValue, c); }

void AnimationData::UpdateAnimation(float c) {
    // Listeners get the change since the last applied value. The first change is measured from the
    // default currentValue, not from the pose of the transform.
    const engine::Vector3 previous = currentValue;
    currentValue = Evaluate(c);
    Apply(currentValue);
    if (onCurrentValueChanged) onCurrentValueChanged(currentValue - previous);
}

void AnimationData::Apply(engine::Vector3 value) {
    engine::Transform* t = transform.Get();
    if (!t) return;
    engine::Rigidbody* rb = _rigidbody.Get();
    switch (animationType) {
        case AnimationType::Move:
            if (!rb) {
                localSpace ? t->set_localPosition(value) : t->set_position(value);
            } else if (!localSpace) {
                rb->MovePosition(value);
            } else {
                // MovePosition takes a world position, so the remaining local offset is scaled and
                // rotated by the parent and added to the present world position. Under an
                // unrotated parent of scale 2, going from local x 1 to 1.5 moves the body 1 unit.
                engine::Transform* parent = t->parent();
                const engine::Vector3 local = value - t->localPosition();
                const engine::Vector3 scaled = engine::Vector3::Scale(local, parent ? parent->lossyScale() : engine::Vector3::one);
                const engine::Quaternion parentRot = parent ? parent->rotation() : engine::Quaternion::identity;
                rb->MovePosition(t->position() + parentRot * scaled);
            }
            break;
        case AnimationType::Rotate:
            if (!rb) {
                localSpace ? t->set_localEulerAngles(value) : t->set_eulerAngles(value);
            } else {
                // MoveRotation takes a world rotation, so a local angle is placed under the
                // parent's rotation first. Without a parent both spaces agree.
                const engine::Quaternion target = localSpace && t->parent()
                                                      ? t->parent()->rotation() * engine::Quaternion::Euler(value)
                                                      : engine::Quaternion::Euler(value);
                rb->MoveRotation(target);
            }
            break;
        case AnimationType::Scale:
            if (localSpace) {
                t->set_localScale(value);
            } else {
                // World scale cannot be set directly, so the local scale is corrected by the ratio
                // of the two. With local 2, world 4 and a wanted 6, the new local scale is 3. A
                // zero world scale would divide by zero, so that axis takes the value as it is.
                const engine::Vector3 ls = t->localScale(), lossy = t->lossyScale();
                t->set_localScale({lossy.x != 0 ? value.x * ls.x / lossy.x : value.x,
                                   lossy.y != 0 ? value.y * ls.y / lossy.y : value.y,
                                   lossy.z != 0 ? value.z * ls.z / lossy.z : value.z});
            }
            if (rb) rb->WakeUp();
            break;
    }
}

void AnimationData::ResetAnimation() {
    // Goes back to 0, not to timeOffset, which is applied only by Init.
    _animTime = 0;
    _currentDelayTime = 0;
    _animState = AnimState::Started;
    Show(0);
}

void AnimationScript::Start() { Begin(); }

void AnimationScript::Begin() {
    // Start and an explicit call may both arrive here; the second must not repeat Init, which
    // would add the delta offsets again.
    if (begun_) return;
    begun_ = true;
    // A StartAnimation call made before this point is dropped, and autoStart then decides whether
    // the script runs.
    _animationStarted = false;
    for (size_t i = 0; i < animations.size(); ++i) {
        AnimationData& a = animations[i];
        a.Init(this, animatePhysics);
        const int index = static_cast<int>(i);
        engine::Handle<AnimationScript> self(this);
        // Replaces a handler set directly on the entry, so listeners should register through
        // OnItemAnimUpdated. The lookup happens at call time, so they may do so after Begin too.
        // The handle lets the callback notice that the script is gone.
        a.onCurrentValueChanged = [self, index](engine::Vector3 delta) {
            if (!self) return;
            auto it = self->_animationDeltaCallback.find(index);
            if (it != self->_animationDeltaCallback.end() && it->second) it->second(delta);
        };
    }
    if (autoStart) _animationStarted = true;
}

void AnimationScript::Update() {
    if (!animatePhysics) Step(DeltaTime());
}

void AnimationScript::FixedUpdate() {
    // Bodies are moved on the physics step, so the clock must advance there as well; Update leaves
    // such scripts alone.
    if (animatePhysics) Step(FixedDeltaTime());
}

void AnimationScript::Step(float dt) {
    if (!_animationStarted || !begun_) return;
    const float step = dt * speedFactor * GamePlayManager::GlobalSpeedMultiplier;
    for (size_t i = 0; i < animations.size(); ++i) {
        const float t = animations[i].UpdateAnimTime(step);
        // The window excludes its lower end and includes its upper end. A time of 0.52 after a
        // step of 0.04 covers keys above 0.48 up to 0.52, so a key of 0.5 fires, and the next
        // forward step starts above 0.52.
        const float p = engine::Mathf::Clamp(t - step, 0.0f, 1.0f);
        // Callbacks may add callbacks: those due run from a copy of the list,
        // taken only when one is due (most steps cross none).
        const bool anyDue = std::any_of(_animationCallback.begin(), _animationCallback.end(),
                                        [&](const auto& e) { return p < e.first && e.first <= t && e.second; });
        if (anyDue) {
            auto callbacks = _animationCallback;
            for (auto& [k, cb] : callbacks)
                if (p < k && k <= t && cb) cb(static_cast<int>(i));
        }
        if (i >= animations.size()) break;
    }
}

// Leaves the script stopped at the start pose; StartAnimation is needed to run it again.
void AnimationScript::ResetAnimation() {
    StopAnimation();
    for (AnimationData& a : animations) a.ResetAnimation();
}

void AnimationScript::OnAnimationStep(float time, std::function<void(int)> callback) {
    // Keys are compared exactly. A callback for a known key is chained behind the earlier one, so
    // both run in order of registration; neither is tested inside the chain, so pass a callable
    // function.
    for (auto& [k, cb] : _animationCallback)
        if (k == time) {
            auto first = cb;
            cb = [first, callback](int i) {
                first(i);
                callback(i);
            };
            return;
        }
    _animationCallback.emplace_back(time, std::move(callback));
}

void AnimationScript::OnItemAnimUpdated(int index, std::function<void(engine::Vector3)> callback) {
    auto& slot = _animationDeltaCallback[index];
    if (!slot) {
        slot = std::move(callback);
        return;
    }
    auto first = slot;
    slot = [first, callback](engine::Vector3 d) {
        first(d);
        callback(d);
    };
}

// An index outside the list gives 0, which cannot be told from an entry at its start.
float AnimationScript::GetCurrentAnimTime(int index) const {
    if (index < 0 || index >= static_cast<int>(animations.size())) return 0;
    return animations[static_cast<size_t>(index)].GetCurrentAnimTime();
}

// Tells how far the first entry has swung, from 0 at the start to 1 at the destination, using its
// actual local x angle and not its clock. Without an entry or transform it reports 1.
float AnimationScript::GetSwingPosition() const {
    if (animations.empty() || !animations[0].transform) return 1;
    const AnimationData& e = animations[0];
    float a = e.transform->localEulerAngles().x;
    // Brings the angle into the signed range of the authored values. For a swing from 40 to -40, a
    // reading of 340 becomes -20, and 60 of 80 degrees gives 0.75.
    if (a > 180) a -= 360;
    const float span = e.startValue.x - e.destValue.x;
    if (span == 0) return 1;  // a swing that does not move is at its end
    return (e.startValue.x - a) / span;
}

}  // namespace race
