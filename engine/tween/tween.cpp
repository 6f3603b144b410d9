/*
 * Runs the life of one tween, from settings through delay, start and loops to its end. Advance
 * adds frame time and, once the delay has passed, calls Capture once, then maps the elapsed time
 * to a loop and a position that ApplyAt eases and hands to Apply. Both Advance and a completing
 * Kill end through Finish. Once active_ is false, Advance and Kill do nothing.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

// NaN, infinite and negative durations become 0, which Advance handles apart because it divides by
// the duration.
Tween::Tween(float duration) : duration_(std::isfinite(duration) && duration > 0 ? duration : 0) {}

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1 and 0 becomes 1, so -5 plays without end and 0 plays once.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return shared_from_this();
}
TweenPtr Tween::SetIgnoreTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return shared_from_this();
}
TweenPtr Tween::SetRelative(bool relative) {
    relative_ = relative;
    return shared_from_this();
}
TweenPtr Tween::From() {
    from_ = true;
    return shared_from_this();
}
TweenPtr Tween::SetId(std::string id) {
    id_ = std::move(id);
    return shared_from_this();
}
TweenPtr Tween::SetTarget(const Object* target) {
    target_ = AnyHandle(target);
    // Kept beside the handle to tell a tween that had no target from one whose target has died.
    hasTarget_ = target != nullptr;
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return shared_from_this();
}

bool Tween::HasTarget(const Object* target) const {
    return hasTarget_ && target && target_.GetObject() == target;
}

void Tween::Run(const std::function<void()>& fn, const char* what) {
    if (fn) World::Guard(target_.GetObject(), what, fn);
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (!complete || (hasTarget_ && !target_.IsAlive())) {
        active_ = false;
        return;
    }
    // A kill during the delay comes before any start value was read, so it is captured here for
    // the jump to work from.
    if (!started_) {
        started_ = true;
        Capture();
    }
    if (loops_ < 0) {
        // An endless tween has no end to jump to; it just stops.
        active_ = false;
        Run(onComplete_, "tween onComplete");
        return;
    }
    Finish();
}

void Tween::ApplyAt(long long loop, double local) {
    // The reversal comes before easing, so the way back retraces the same curve: loop 1 at 0.25 is
    // eased at 0.75.
    bool backwards = loopType_ == LoopType::Yoyo && (loop % 2 != 0);
    float progress = static_cast<float>(backwards ? 1.0 - local : local);
    Apply(EaseValue(ease_, progress), loop);
}

void Tween::Finish() {
    // Cleared before the callbacks, so a Kill from inside one returns at once instead of finishing
    // again.
    active_ = false;
    completed_ = true;
    // The last loop decides where it rests: a Yoyo of 2 loops ends on loop 1, backwards, at the
    // start value.
    ApplyAt(loops_ - 1, 1.0);
    Run(onUpdate_, "tween onUpdate");
    Run(onComplete_, "tween onComplete");
}

void Tween::Advance(float dt) {
    if (!active_) return;
    if (hasTarget_ && !target_.IsAlive()) {
        active_ = false;  // the target is gone: dropped without callbacks
        return;
    }
    elapsed_ += dt;
    if (!started_) {
        if (elapsed_ < delay_) return;
        started_ = true;
        Capture();
    }
    // Time beyond the delay counts towards the motion: a delay of 0.5 passed at 0.6 starts 0.1 in.
    double position = elapsed_ - delay_;
    if (duration_ <= 0) {
        if (loops_ >= 0) {
            Finish();
            return;
        }
        // An endless tween of zero length stays on its end value and still reports an update on
        // each step.
        ApplyAt(0, 1.0);
        Run(onUpdate_, "tween onUpdate");
        return;
    }
    if (loops_ >= 0 && position >= static_cast<double>(duration_) * loops_) {
        Finish();
        return;
    }
    // With a duration of 2, position 5 gives 2 whole cycles, so loop 2 at local (5 - 4) / 2 = 0.5.
    double cycles = std::floor(position / duration_);
    long long loop = static_cast<long long>(cycles);
    ApplyAt(loop, (position - cycles * duration_) / duration_);
    Run(onUpdate_, "tween onUpdate");
}

}  // namespace engine
