#pragma once
// Creating and killing tweens in the current world. The transform
// shortcuts target the transform, so Kill(transform) and the transform's
// destruction stop them; generic tweens (UI anchored positions, colours,
// any float) go through To() with SetTarget for the same effect.
#include <functional>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

enum class RotateMode {
    Fast,           // the shorter way round on each Euler angle
    FastBeyond360,  // straight from the start angles to the end angles, full turns included
};

class Tweens {
  public:
    static TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration);
    static TweenPtr To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       Vector2 end, float duration);
    static TweenPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       Vector3 end, float duration);
    static TweenPtr To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                       float duration);

    // Calls `fn` after `seconds`; KillAll kills it too. Set a target when
    // `fn` needs an object, so that the call is dropped once the object is gone.
    static TweenPtr DelayedCall(float seconds, std::function<void()> fn,
                                bool ignoreTimeScale = false);

    // Each returns how many tweens it killed.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    // Every tween and every delayed call.
    static int KillAll(bool complete = false);
    static size_t ActiveCount();

    // Starts a tween made elsewhere in the current world.
    static TweenPtr Start(TweenPtr tween);
};

TweenPtr DOMove(Transform* transform, Vector3 end, float duration);
TweenPtr DOLocalMove(Transform* transform, Vector3 end, float duration);
TweenPtr DOLocalMoveX(Transform* transform, float end, float duration);
TweenPtr DOScale(Transform* transform, float end, float duration);
TweenPtr DOScale(Transform* transform, Vector3 end, float duration);
TweenPtr DOScaleX(Transform* transform, float end, float duration);
// Euler angles in degrees. With SetRelative and FastBeyond360, {0, 0, 180}
// turns by half a turn about the view axis whatever the start angle.
TweenPtr DORotate(Transform* transform, Vector3 end, float duration,
                  RotateMode mode = RotateMode::Fast);
TweenPtr DOLocalRotate(Transform* transform, Vector3 end, float duration,
                       RotateMode mode = RotateMode::Fast);
int DOKill(const Object* target, bool complete = false);

}  // namespace engine
