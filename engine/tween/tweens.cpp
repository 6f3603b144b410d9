/*
 * Builds tweens and hands them to the tween system of the current world. To and the transform
 * shortcuts go through Make, which wraps a getter and a setter in a ValueTween, then through
 * Start, which registers it. Start values are not read here but later, when the tween begins. A
 * failed start still returns a tween, already killed, so callers can chain settings without a null
 * check. The kill and count functions forward to the same system and return 0 if there is none.
 */
#include "engine/tween/tweens.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {

// Null both without a current world and when that world has no tween system, so callers need one
// check for the two cases.
TweenSystem* Current() { return TweenSystem::For(World::CurrentOrNull()); }

// Callers name T explicitly, since it can't be deduced from a lambda passed as a std::function.
template <typename T>
TweenPtr Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
              typename ValueTween<T>::Adjust adjust = nullptr) {
    return Tweens::Start(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end,
                                                         duration, std::move(adjust)));
}

// An inert tween, so that a call chained on a refused tween stays harmless.
TweenPtr Refused(const char* why) {
    Log::Warning(std::string("Tween not started: ") + why);
    TweenPtr t = std::make_shared<DelayedCallTween>(0.0f);
    // Killed and not added to any system, so it reports inactive and callbacks chained on it don't
    // run.
    t->Kill();
    return t;
}

// The signed turn from one angle to another, in the range (-180, 180]. From 350 to 10 the
// difference is -340, which becomes 20; an exact half turn comes out as +180 in either direction.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

typename ValueTween<Vector3>::Adjust RotationAdjust(RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) return nullptr;
    return [](const Vector3& start, Vector3& end) {
        // The end is rewritten relative to the start, so plain interpolation takes the short way:
        // 350 to 10 becomes 350 to 370. Each axis is treated alone, and the final angle may lie
        // outside 0..360.
        for (int i = 0; i < 3; ++i) end[i] = start[i] + DeltaAngle(start[i], end[i]);
    };
}

}  // namespace

TweenPtr Tweens::Start(TweenPtr tween) {
    TweenSystem* system = Current();
    if (!system) {
        Log::Error("Tween not started: the tween module is not installed in this world");
        // A plain kill, so neither the setter nor any callback runs for a tween that could not be
        // registered.
        tween->Kill();
        return tween;
    }
    system->Add(tween);
    return tween;
}

// The overloads differ only in value type. The type has to support addition, subtraction and
// scaling by a float, which ValueTween uses for its start, end and change.
TweenPtr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration) {
    return Make<float>(std::move(getter), std::move(setter), end, duration);
}
TweenPtr Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 end, float duration) {
    return Make<Vector2>(std::move(getter), std::move(setter), end, duration);
}
TweenPtr Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 end, float duration) {
    return Make<Vector3>(std::move(getter), std::move(setter), end, duration);
}
TweenPtr Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration) {
    return Make<Color>(std::move(getter), std::move(setter), end, duration);
}

TweenPtr Tweens::DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    // Settings may follow Start because the system doesn't advance a tween in the frame it was
    // added. A delay of 0 or less therefore calls fn at the first step of a later frame, not at
    // once. The wait is the tween's duration, so SetLoops would multiply it.
    TweenPtr t = Start(std::make_shared<DelayedCallTween>(seconds));
    t->SetIgnoreTimeScale(ignoreTimeScale);
    t->SetEase(Ease::Linear);
    t->OnComplete(std::move(fn));
    return t;
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenSystem* system = Current();
    return system ? system->Kill(target, complete) : 0;
}
int Tweens::KillById(const std::string& id, bool complete) {
    TweenSystem* system = Current();
    return system ? system->KillById(id, complete) : 0;
}
int Tweens::KillAll(bool complete) {
    TweenSystem* system = Current();
    return system ? system->KillAll(complete) : 0;
}
size_t Tweens::ActiveCount() {
    TweenSystem* system = Current();
    return system ? system->ActiveCount() : 0;
}

// The transform shortcuts read and write through a handle, so a setter never
// touches a destroyed transform even if the tween outlives it for a frame.
#define PA_TWEEN_TRANSFORM(transform)                 \
    if (!(transform)) return Refused("no transform"); \
    Handle<Transform> h(transform)

TweenPtr DOMove(Transform* transform, Vector3 end, float duration) {
    // Returns the refused tween for a null transform; otherwise it declares h, which the lambdas
    // copy.
    PA_TWEEN_TRANSFORM(transform);
    return Make<Vector3>([h] { return h->position(); }, [h](Vector3 v) { h->set_position(v); }, end,
                         duration)
        ->SetTarget(transform);
}

TweenPtr DOLocalMove(Transform* transform, Vector3 end, float duration) {
    PA_TWEEN_TRANSFORM(transform);
    return Make<Vector3>([h] { return h->localPosition(); },
                         [h](Vector3 v) { h->set_localPosition(v); }, end, duration)
        ->SetTarget(transform);
}

TweenPtr DOLocalMoveX(Transform* transform, float end, float duration) {
    PA_TWEEN_TRANSFORM(transform);
    return Make<float>([h] { return h->localPosition().x; },
                       [h](float x) {
                           // The whole position is read again on each step and only x replaced, so
                           // changes made to y and z meanwhile, by another tween for instance, are
                           // kept.
                           Vector3 p = h->localPosition();
                           p.x = x;
                           h->set_localPosition(p);
                       },
                       end, duration)
        ->SetTarget(transform);
}

TweenPtr DOScale(Transform* transform, Vector3 end, float duration) {
    PA_TWEEN_TRANSFORM(transform);
    return Make<Vector3>([h] { return h->localScale(); }, [h](Vector3 v) { h->set_localScale(v); },
                         end, duration)
        ->SetTarget(transform);
}

TweenPtr DOScale(Transform* transform, float end, float duration) {
    // A uniform scale is the vector version with three equal parts, which also does the null
    // check.
    return DOScale(transform, Vector3{end, end, end}, duration);
}

TweenPtr DOScaleX(Transform* transform, float end, float duration) {
    PA_TWEEN_TRANSFORM(transform);
    return Make<float>([h] { return h->localScale().x; },
                       [h](float x) {
                           // As in DOLocalMoveX, y and z are taken fresh on each step, so separate
                           // axis animations can overlap.
                           Vector3 s = h->localScale();
                           s.x = x;
                           h->set_localScale(s);
                       },
                       end, duration)
        ->SetTarget(transform);
}

// Interpolates Euler angles rather than quaternions, which is what lets FastBeyond360 make full
// turns. In Fast mode the shortening also applies to relative ends: a relative 270 becomes a turn
// of -90.
TweenPtr DORotate(Transform* transform, Vector3 end, float duration, RotateMode mode) {
    PA_TWEEN_TRANSFORM(transform);
    return Make<Vector3>([h] { return h->eulerAngles(); },
                         [h](Vector3 e) { h->set_rotation(Quaternion::Euler(e)); }, end, duration,
                         RotationAdjust(mode))
        ->SetTarget(transform);
}

// The same as DORotate, but it reads and writes the rotation relative to the parent.
TweenPtr DOLocalRotate(Transform* transform, Vector3 end, float duration, RotateMode mode) {
    PA_TWEEN_TRANSFORM(transform);
    return Make<Vector3>([h] { return h->localEulerAngles(); },
                         [h](Vector3 e) { h->set_localRotation(Quaternion::Euler(e)); }, end,
                         duration, RotationAdjust(mode))
        ->SetTarget(transform);
}

#undef PA_TWEEN_TRANSFORM

// Reaches only tweens in the current world whose target is this very object; one aimed at a
// component isn't found through its GameObject.
int DOKill(const Object* target, bool complete) { return Tweens::Kill(target, complete); }

}  // namespace engine
