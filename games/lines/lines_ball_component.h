#pragma once
// `LinesBall`: a ball on the board, showing its colour through its sprite and
// its state through its animator ("state" 2-5, trigger "isOrigin").
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "games/lines/lines_ball.h"

namespace lines {

class AnimationAudio;
class LinesGridPoint;

class LinesBall : public engine::Component {
    PA_TYPE(LinesBall, engine::Component)
  public:
    engine::Handle<engine::Animator> ballAnimator;
    engine::Handle<engine::SpriteRenderer> bodySprite;
    std::vector<std::string> controllers;  // 7, by type: animator controller paths
    std::vector<engine::SpritePtr> sprites;  // 7, by type
    engine::Handle<engine::GameObject> particleEmitterGO;
    engine::Handle<AnimationAudio> animationAudio;
    engine::Handle<engine::Animation> animationMain;
    // The skin the board made this ball in; not serialised.
    std::string skin;

    void Init(LinesBallType type, LinesBallState state);
    // `Type` in the rules; the engine reserves Type() for the component type.
    LinesBallType BallType() const { return _type; }
    LinesBallState State() const { return _state; }
    void SetState(LinesBallState state);
    LinesGridPoint* Parent() const;
    void SetParent(LinesGridPoint* parent);

    void DestroyDelay(float delay);
    void DestroyDelayEnd();
    void EmitDestroy();
    void DestroyMe();
    void DestroyFast();
    void SetStateStay() { SetState(LinesBallState::Stay); }
    void PlaySoundJump();
    void PlaySoundBlust() {}
    void OnMoveEnd();

  private:
    void StopMain();
    void SetAnimatorState(int value);
    engine::Handle<LinesGridPoint> _parent;
    LinesBallType _type = LinesBallType::red;
    LinesBallState _state = LinesBallState::Normal;
};

// Relays the events of the ball's animator clips to the ball.
class BallAnimationHelp : public engine::Component {
    PA_TYPE(BallAnimationHelp, engine::Component)
  public:
    engine::Handle<LinesBall> ball;
    void DestroyMe() {
        if (ball) ball->DestroyMe();
    }
    void EmitDestroy() {
        if (ball) ball->EmitDestroy();
    }
    void PlaySoundJump() {
        if (ball) ball->PlaySoundJump();
    }
    void PlaySoundMove() { PlaySoundJump(); }
    void PlaySoundBlust() {
        if (ball) ball->PlaySoundBlust();
    }
};

}  // namespace lines
