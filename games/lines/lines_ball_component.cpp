/*
 * Turns a ball's type into a sprite and an animator controller, and its state into animator
 * parameters. SetState is the centre: Init ends with it, and SetStateStay lets it be reached by
 * method name. A ball leaves the board through DestroyDelay, which lets an animation play, or
 * through DestroyFast, which removes it at once; both first release its cell. BallAnimationHelp
 * passes animation events on to the same methods.
 */
#include "games/lines/lines_ball_component.h"

#include "engine/anim/animation_system.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/asset_field_traits.h"
#include "games/lines/animation_audio.h"
#include "games/lines/lines_grid.h"
#include "games/lines/lines_grid_point.h"

namespace lines {

PA_DEFINE_TYPE(LinesBall, "LinesBall", "lines.LinesBall") {
    b.Field("ballAnimator", &LinesBall::ballAnimator);
    b.Field("bodySprite", &LinesBall::bodySprite);
    b.Field("controllers", &LinesBall::controllers);
    b.Field("sprites", &LinesBall::sprites);
    b.Field("particleEmitterGO", &LinesBall::particleEmitterGO);
    b.Field("animationAudio", &LinesBall::animationAudio);
    b.Field("animationMain", &LinesBall::animationMain);
    // DestroyDelay invokes this method by its string name, so the name here and the one there must
    // stay the same.
    b.Method("DestroyDelayEnd", &LinesBall::DestroyDelayEnd);
    b.Method("EmitDestroy", &LinesBall::EmitDestroy);
    b.Method("DestroyMe", &LinesBall::DestroyMe);
    b.Method("SetStateStay", &LinesBall::SetStateStay);
    b.Method("PlaySoundJump", &LinesBall::PlaySoundJump);
    b.Method("PlaySoundBlust", &LinesBall::PlaySoundBlust);
    b.Method("OnMoveEnd", &LinesBall::OnMoveEnd);
}

PA_DEFINE_TYPE(BallAnimationHelp, "BallAnimationHelp", "lines.BallAnimationHelp") {
    b.Field("ball", &BallAnimationHelp::ball);
    b.Method("DestroyMe", &BallAnimationHelp::DestroyMe);
    b.Method("EmitDestroy", &BallAnimationHelp::EmitDestroy);
    b.Method("PlaySoundJump", &BallAnimationHelp::PlaySoundJump);
    b.Method("PlaySoundMove", &BallAnimationHelp::PlaySoundMove);
    b.Method("PlaySoundBlust", &BallAnimationHelp::PlaySoundBlust);
}

void LinesBall::Init(LinesBallType type, LinesBallState state) {
    _type = type;
    // The body starts at scale zero, so it stays unseen until something else, such as an
    // animation, scales it up.
    if (bodySprite) bodySprite->transform()->set_localScale({0, 0, 0});
    const int index = ToInt(type);
    if (index >= 0 && index < kBallTypeCount) {
        const auto i = static_cast<size_t>(index);
        // A missing sprite or controller path leaves what the ball already had, so a partly filled
        // list does not break it.
        if (bodySprite && i < sprites.size() && sprites[i]) bodySprite->sprite = sprites[i];
        if (ballAnimator && i < controllers.size() && !controllers[i].empty()) {
            if (auto* system = engine::AnimationSystem::For(&engine::World::Current()))
                if (auto ctrl = system->LoadController(controllers[i]))
                    ballAnimator->set_runtimeAnimatorController(ctrl);
        }
    }
    // Comes last, so the state's parameters go to the controller just loaded for this type.
    SetState(state);
}

LinesGridPoint* LinesBall::Parent() const { return _parent.Get(); }
void LinesBall::SetParent(LinesGridPoint* parent) { _parent = parent; }

void LinesBall::StopMain() {
    if (animationMain) animationMain->Stop();
}

// Without a controller there are no parameters to set, so the call is skipped; _state has been
// recorded by then all the same.
void LinesBall::SetAnimatorState(int value) {
    if (ballAnimator && ballAnimator->runtimeAnimatorController())
        ballAnimator->SetInteger("state", value);
}

void LinesBall::SetState(LinesBallState state) {
    _state = state;
    switch (state) {
        case LinesBallState::Origin:
            // A preview also stops the Animation on the ball's own object, which the other states
            // leave running; animationMain is stopped in every state.
            if (auto* own = GetComponent<engine::Animation>()) own->Stop();
            StopMain();
            // "state" back to rest, so a ball made a preview again does not
            // follow its old state out of the preview pose.
            SetAnimatorState(0);
            if (ballAnimator && ballAnimator->runtimeAnimatorController())
                ballAnimator->SetTrigger("isOrigin");
            break;
        case LinesBallState::Normal:
            StopMain();
            SetAnimatorState(2);
            break;
        case LinesBallState::Stay:
            StopMain();
            SetAnimatorState(3);
            break;
        case LinesBallState::Selected:
            StopMain();
            SetAnimatorState(4);
            break;
        case LinesBallState::Destroy:
            StopMain();
            SetAnimatorState(5);
            // Empties the cell as soon as the ball starts to vanish, so the board does not wait
            // for the animation to finish.
            if (LinesGridPoint* cell = Parent()) cell->SetBall(nullptr);
            break;
    }
}

// Lets go of the cell immediately and only delays the animation, so the cell can take another ball
// while this one is still visible.
void LinesBall::DestroyDelay(float delay) {
    if (auto* own = GetComponent<engine::Animation>()) own->Stop();
    if (LinesGridPoint* cell = Parent()) {
        // The cell may hold a different ball by now, and that one must not be cleared.
        if (cell->Ball() == this) cell->SetBall(nullptr);
        _parent = nullptr;
    }
    engine::World::Current().Invoke(this, "DestroyDelayEnd", delay);
}

// Sets the animator directly and not through SetState, because the cell was already released in
// DestroyDelay. State() therefore keeps its earlier value.
void LinesBall::DestroyDelayEnd() {
    StopMain();
    SetAnimatorState(5);
}

void LinesBall::EmitDestroy() {
    engine::GameObject* burst = particleEmitterGO.Get();
    if (!burst) return;
    // Detached from the ball first, so the burst outlives the ball's game object when DestroyMe
    // removes it.
    burst->transform()->SetParent(nullptr, true);
    burst->SetActive(true);
}

void LinesBall::DestroyMe() { engine::Destroy(gameObject()); }

// Releases the cell as DestroyDelay does, but with no wait, animation or burst.
void LinesBall::DestroyFast() {
    if (LinesGridPoint* cell = Parent()) {
        if (cell->Ball() == this) cell->SetBall(nullptr);
        _parent = nullptr;
    }
    DestroyMe();
}

void LinesBall::PlaySoundJump() {
    if (animationAudio) animationAudio->PlaySound1(false);
}

// The ball keeps no reference to the board; it reports the end of its move through the static
// instance, and the report is dropped if there is no board.
void LinesBall::OnMoveEnd() {
    if (LinesGrid* grid = LinesGrid::instance.Get()) grid->OnMoveEnd();
}

}  // namespace lines
