/*
 * Shapes the ball's look from its motion in two ways. The disco and squash views step a
 * SquashSpring in LateUpdate, which derives velocity from the change in position since the
 * previous step; the disco ball also rolls, with direction and speed set by the player
 * controller's movement events. The worm view runs on those events alone: a start turns it and
 * tweens its blend shapes towards a stretch, an end tweens them back to 100. The light sprite runs
 * a single colour tween from Start.
 */
#include "games/maze/ball_views.h"

#include <cmath>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "games/maze/game_config.h"
#include "games/maze/player.h"
#include "games/maze/tile.h"
#include "games/maze/world_manager.h"

namespace maze {

PA_DEFINE_TYPE(DiscoBallView, "DiscoBallView", "maze.DiscoBallView") {
    b.Field("playerController", &DiscoBallView::playerController);
    b.Field("scaleTarget", &DiscoBallView::scaleTarget);
    b.Field("rotationTarget", &DiscoBallView::rotationTarget);
    b.Field("animator", &DiscoBallView::animator);
    b.Field("rotationSpeed", &DiscoBallView::rotationSpeed);
}
PA_DEFINE_TYPE(DiscoLightSprite, "DiscoLightSprite", "maze.DiscoLightSprite") {
    b.Field("spriteRenderer", &DiscoLightSprite::spriteRenderer);
    b.Field("fadeTime", &DiscoLightSprite::fadeTime);
    b.Field("startColor", &DiscoLightSprite::startColor);
    b.Field("targetColor", &DiscoLightSprite::targetColor);
}
PA_DEFINE_TYPE(SquashAndStretch, "SquashAndStretch", "maze.SquashAndStretch") {
    b.Field("MeshRenderer", &SquashAndStretch::MeshRenderer);
    b.Field("Test", &SquashAndStretch::Test);
    b.Field("Squash", &SquashAndStretch::Squash);
}
PA_DEFINE_TYPE(SquashAndStretchTransform, "SquashAndStretchTransform", "maze.SquashAndStretchTransform") {
    b.Field("playerController", &SquashAndStretchTransform::playerController);
}
PA_DEFINE_TYPE(WormPlayerView, "WormPlayerView", "maze.WormPlayerView") {
    b.Field("snakeTransform", &WormPlayerView::snakeTransform);
    b.Field("snakeAnimator", &WormPlayerView::snakeAnimator);
    b.Field("BodyRenderer", &WormPlayerView::BodyRenderer);
    b.Field("EyesRenderer", &WormPlayerView::EyesRenderer);
}

// Pulls _squash towards -speed * VelocityStretch, so motion drives it negative and rest brings it
// back to 0. With VelocityStretch 0.1, speed 10, dt 0.02 and the default Strength and Dampening, a
// spring at rest gets v = (-1 - 0) * 15 * 0.02 = -0.3, damped to -0.21, and _squash becomes -0.21.
// With VelocityStretch at its default 0, a spring at rest stays at rest.
engine::Vector3 SquashSpring::Step(engine::Vector3 position, float dt) {
    engine::Vector3 velocity{0, 0, 0};
    // The first call has no earlier position to compare with, so it only records one; otherwise a
    // ball placed far from the origin would begin with a huge velocity. A dt of 0 also gives zero
    // velocity instead of a division by zero.
    if (firstUpdate)
        firstUpdate = false;
    else if (dt > 0)
        velocity = (position - _lastPosition) / dt;
    _lastPosition = position;
    float v = _squashVelocity + (-velocity.magnitude() * VelocityStretch - _squash) * Strength * dt;
    // _squashVelocity is the change per step, not per second, which is why it is added to _squash
    // without dt.
    v *= 1 - Dampening;
    _squashVelocity = v;
    _squash += v;
    return velocity;
}

namespace {
// An assigned controller wins; an empty field is filled from the parents and keeps the result.
// Callers must still test for null, as the search may find nothing.
TavrelPlayerController* ControllerFor(engine::Component* c, engine::Handle<TavrelPlayerController>& field) {
    if (!field) field = c->gameObject()->GetComponentInParent<TavrelPlayerController>();
    return field.Get();
}

// Turns `target` by the roll of a ball moving in `direction`.
void Roll(engine::Transform* target, toolkit::EDirection direction, float angle) {
    // Opposite directions share an axis and differ only in sign. None turns nothing, which covers
    // the frames before the first move.
    switch (direction) {
        case toolkit::EDirection::Right: target->Rotate(engine::Vector3::forward, angle); break;
        case toolkit::EDirection::Left: target->Rotate(engine::Vector3::forward, -angle); break;
        case toolkit::EDirection::Up: target->Rotate(engine::Vector3::left, angle); break;
        case toolkit::EDirection::Down: target->Rotate(engine::Vector3::left, -angle); break;
        default: break;
    }
}
}  // namespace

void DiscoBallView::Start() {
    if (TavrelPlayerController* c = ControllerFor(this, playerController)) {
        c->onPlayerMovementStartedEvent.AddListener([this](Tile*, Tile*, toolkit::EDirection d) {
            _isMoving = true;
            _movementDirection = d;
            if (rotationTarget) rotationTarget->set_localEulerAngles({0, 0, 0});
        });
        // The end of a move sets the full roll speed, which LateUpdate then fades out while the
        // ball rests.
        c->onPlayerMovementEndedEvent.AddListener([this](Tile*, Tile*) {
            _isMoving = false;
            _rotationSpeedActual = rotationSpeed;
        });
    }
    if (WorldManager::HasInstance())
        WorldManager::GetInstance()->OnLevelEndEvent.AddListener([h = engine::Handle<DiscoBallView>(this)](bool) {
            // The handle is tested when the level ends, so the listener does nothing if the view
            // or its animator has gone by then.
            if (h && h->animator) h->animator->set_enabled(true);
        });
}

void DiscoBallView::LateUpdate() {
    float dt = engine::World::Current().time().deltaTime;
    engine::Vector3 velocity = spring.Step(transform()->position(), dt);
    // A still frame matches neither test and keeps the last axis, so the spring settles along the
    // line the ball travelled. If both components are non-zero, x wins.
    if (velocity.x != 0)
        _ballDirectionHorizontal = true;
    else if (velocity.z != 0)
        _ballDirectionHorizontal = false;
    // Negative squash lengthens the ball: -0.21 gives a scale of 1.21 on the chosen axis, while
    // the others stay at 1.
    if (scaleTarget)
        scaleTarget->set_localScale(_ballDirectionHorizontal ? engine::Vector3{1 - spring._squash, 1, 1}
                                                             : engine::Vector3{1, 1 - spring._squash, 1});
    if (!rotationTarget) return;
    if (!_isMoving) {
        // Capping the factor at 1 stops a long frame from carrying the speed past zero. At dying
        // rate 5 and dt 0.02 the factor is 0.1, so speed 10 drops to 9.
        _rotationSpeedActual += (0 - _rotationSpeedActual) * std::min(1.0f, rotationSpeedDying * dt);
        engine::Vector3 e = rotationTarget->eulerAngles();
        // Only the yaw is kept, so the pull removes tilt without changing the heading. The default
        // power of 5 is capped to 1, which reaches upright in one frame; values below 1 ease
        // towards it. This comes before Roll, so the frame's own turn is added on top.
        engine::Quaternion upright = engine::Quaternion::Euler({0, e.y, 0});
        rotationTarget->set_rotation(engine::Quaternion::Slerp(rotationTarget->rotation(), upright, std::min(1.0f, rotationFixingPower)));
    }
    Roll(rotationTarget.Get(), _movementDirection, _rotationSpeedActual * dt);
}

void DiscoLightSprite::Start() {
    if (!spriteRenderer) return;
    spriteRenderer->color = startColor;
    // The tween's callbacks hold their own handle and test it on each use, so they do nothing once
    // the sprite is gone.
    engine::Handle<engine::SpriteRenderer> sprite = spriteRenderer;
    engine::Tweens::To([sprite] { return sprite ? sprite->color : engine::Color{}; },
                       [sprite](engine::Color c) { if (sprite) sprite->color = c; }, targetColor, fadeTime)
        ->SetEase(engine::Ease::InCirc)
        ->SetTarget(this);
}

void SquashAndStretch::LateUpdate() {
    if (!MeshRenderer) return;
    engine::Vector3 velocity = spring.Step(transform()->position(), engine::World::Current().time().deltaTime);
    // Either turn lays the local up axis along the line of travel. The sign of the velocity does
    // not matter, and without movement the last turn stays.
    if (velocity.x != 0) transform()->set_eulerAngles({0, 0, 90});
    if (velocity.z != 0) transform()->set_eulerAngles({90, 0, 0});
    // Pins the spring to the chosen value after the step; the cleared velocity lets it start from
    // rest when Test is switched off.
    if (Test) {
        spring._squash = Squash;
        spring._squashVelocity = 0;
    }
    // The block is shared, so it may still hold another instance's values. Loading this renderer's
    // own block first keeps its other properties when the block is written back.
    MeshRenderer->GetPropertyBlock(propertyBlock);
    propertyBlock.SetFloat("_Squash", spring._squash);
    propertyBlock.SetFloat("_Radius", spring.CollisionRadius);
    MeshRenderer->SetPropertyBlock(propertyBlock);
}

void SquashAndStretchTransform::Start() {
    if (TavrelPlayerController* c = ControllerFor(this, playerController)) {
        c->onPlayerMovementStartedEvent.AddListener([this](Tile*, Tile*, toolkit::EDirection) { _isMoving = true; });
        c->onPlayerMovementEndedEvent.AddListener([this](Tile*, Tile*) {
            _isMoving = false;
            _rotationSpeedActual = rotationSpeed;
        });
    }
}

void SquashAndStretchTransform::LateUpdate() {
    engine::Vector3 velocity = spring.Step(transform()->position(), engine::World::Current().time().deltaTime);
    if (velocity.x != 0)
        _ballDirectionHorizontal = true;
    else if (velocity.z != 0)
        _ballDirectionHorizontal = false;
}

// Weight 100 is the resting shape, so a lower weight means a longer stretch: 75 for one tile, 30
// for two, 0 from three upwards.
float WormPlayerView::StretchFor(int tiles) {
    if (tiles <= 1) return 75;
    if (tiles == 2) return 30;
    return 0;
}

float WormPlayerView::YawFor(toolkit::EDirection direction) {
    switch (direction) {
        case toolkit::EDirection::Up: return 180;
        case toolkit::EDirection::Right: return 270;
        case toolkit::EDirection::Left: return 90;
        default: return 0;
    }
}

// Clearing _isMoving matters when the view was disabled in mid-move: OnStarted would otherwise
// reject every later move. The tokens let OnDisable remove exactly these listeners, so enabling
// again does not double them.
void WormPlayerView::OnEnable() {
    _playerController = gameObject()->GetComponentInParent<TavrelPlayerController>();
    _isMoving = false;
    if (!_playerController) return;
    startedToken_ = _playerController->onPlayerMovementStartedEvent.AddListener(this, &WormPlayerView::OnStarted);
    endedToken_ = _playerController->onPlayerMovementEndedEvent.AddListener(this, &WormPlayerView::OnEnded);
}

void WormPlayerView::OnDisable() {
    if (!_playerController) return;
    _playerController->onPlayerMovementStartedEvent.RemoveListener(startedToken_);
    _playerController->onPlayerMovementEndedEvent.RemoveListener(endedToken_);
}

void WormPlayerView::SetWeights(float w) {
    if (BodyRenderer) BodyRenderer->SetBlendShapeWeight(0, w);
    if (EyesRenderer) EyesRenderer->SetBlendShapeWeight(0, w);
}

void WormPlayerView::OnStarted(Tile* start, Tile* end, toolkit::EDirection) {
    // A move without length, or a start during a move, is dropped whole, so a start event is
    // followed by at most one end event.
    if (start == end || _isMoving || !start || !end) return;
    _isMoving = true;
    if (snakeTransform) {
        float yaw = end->X() < start->X() ? 90.0f : end->X() > start->X() ? 270.0f : end->Y() < start->Y() ? 0.0f : 180.0f;
        snakeTransform->set_localEulerAngles({0, yaw, 0});
    }
    // Moves run along one axis, so the difference of the coordinate sums is the tile count: (2,3)
    // to (5,3) gives |8 - 5| = 3, hence weight 0.
    int n = std::abs(end->X() + end->Y() - start->X() - start->Y());
    // A shrink still running from the previous move would keep writing weights against the new
    // stretch.
    engine::Tweens::Kill(this);
    SetWeights(100);
    float time = GameConfig::HasInstance() ? GameConfig::GetInstance()->expandAnimTime : 0.1f;
    float weight = 100;
    engine::Tweens::To([weight]() mutable { return weight; }, [this](float w) { SetWeights(w); }, StretchFor(n), time)
        ->SetEase(engine::Ease::InOutSine)
        ->SetTarget(this);
    if (snakeAnimator) snakeAnimator->SetTrigger("Run");
    handleMovementStartedEvent.Invoke();
}

void WormPlayerView::OnEnded(Tile*, Tile* end) {
    if (!_isMoving) return;
    _isMoving = false;
    engine::Tweens::Kill(this);
    // Starts from the weight actually reached, so a move that ends before its stretch finishes
    // does not make the body jump.
    float from = BodyRenderer ? BodyRenderer->GetBlendShapeWeight(0) : 0;
    float time = GameConfig::HasInstance() ? GameConfig::GetInstance()->shrinkAnimTime : 0.3f;
    engine::Tweens::To([from] { return from; }, [this](float w) { SetWeights(w); }, 100, time)
        ->SetEase(engine::Ease::InOutSine)
        ->SetTarget(this);
    if (snakeAnimator) snakeAnimator->SetTrigger("Hit");
    // Raised last, with _isMoving already cleared, so a listener that starts another move at once
    // is not turned away.
    handleMovementEndedEvent.Invoke(end);
}

}  // namespace maze
