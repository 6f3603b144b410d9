/*
 * Turns stick or swipe input into the velocity of a 2D body, and gives that body to a ball or
 * takes it away as the ball becomes active or inactive. SetActive sets the flag, TakeBody prepares
 * the body, FixedUpdate runs UpdateMovement, and an inactive controller drops its body on its next
 * step and then disables itself. The drag anchor dragStartHorizontalPosition is static, so all
 * controllers share it, while the smoothing state belongs to each ball.
 */
#include "games/snake/steering/ball_movement_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "games/snake/body/ball.h"
#include "games/snake/body/ball_movement_manager.h"
#include "games/snake/lifecycle/game.h"
#include "games/snake/rules/climb_speed.h"
#include "games/snake/steering/game_stick.h"

namespace snake {

using engine::Vector2;
using engine::Vector3;

PA_DEFINE_TYPE(Ball_MovementController, "snake.Ball_MovementController", "snake.Ball_MovementController") {
    b.Field("ball", &Ball_MovementController::ball);
    b.Field("active", &Ball_MovementController::active);
}

void Ball_MovementController::SetActive(bool value) {
    active = value;
    if (!value) {
        // A follower drops its body at its next physics step: it must be
        // enabled to take that step.
        if (rigidbodyComponent && !enabled()) set_enabled(true);
        return;
    }
    // The flag must already be set here: OnEnable returns early while active is false and would
    // not take a body. A controller that is already enabled gets no new OnEnable, so the body is
    // taken directly.
    if (!enabled()) set_enabled(true);
    else TakeBody();
}

Vector3 Ball_MovementController::Position_Visual() const { return transform()->position(); }

Vector3 Ball_MovementController::Position_Physical() const {
    // The body's position has no depth, so z is 0 with a body, while the fallback returns the
    // transform's own z.
    if (engine::Rigidbody2D* body = rigidbodyComponent.Get()) {
        Vector2 p = body->position();
        return {p.x, p.y, 0};
    }
    return transform()->position();
}

void Ball_MovementController::SetPosition_Physical(Vector3 position) {
    // Both are written so that the physical and the visual position agree at once, without waiting
    // for a physics step. Only the transform keeps z.
    if (engine::Rigidbody2D* body = rigidbodyComponent.Get()) body->set_position({position.x, position.y});
    transform()->set_position(position);
}

void Ball_MovementController::TakeBody() {
    engine::Rigidbody2D* body = rigidbodyComponent.Get();
    if (!body) {
        body = gameObject()->AddComponent<engine::Rigidbody2D>();
        rigidbodyComponent = engine::Handle<engine::Rigidbody2D>(body);
    }
    // Gravity would fight the climb speed set by UpdateMovement, continuous detection keeps a fast
    // head from passing through thin colliders, and frozen rotation keeps contacts from spinning
    // the ball.
    body->gravityScale = 0;
    body->collisionDetectionMode = engine::CollisionDetectionMode2D::Continuous;
    body->set_freezeRotation(true);
    if (Ball* b = ball.Get())
        if (engine::CircleCollider2D* c = b->sphereCollider.Get()) c->set_enabled(true);
    // Starting from the present position keeps the first rectification in UpdateMovement from
    // seeing an old command as a shortfall and shifting the drag anchor.
    lastCommand_NextHorizontal = Position_Visual().x;
    currentVerticalSmoothVelocity = 0;
    body->set_velocity({0, 0});
    currentVerticalVelocity = 0;
}

void Ball_MovementController::DropBody() {
    if (engine::Rigidbody2D* body = rigidbodyComponent.Get()) engine::DestroyImmediate(body);
    // With the handle cleared, SetActive sees that no body is left and TakeBody adds a new one the
    // next time.
    rigidbodyComponent = nullptr;
    if (Ball* b = ball.Get())
        if (engine::CircleCollider2D* c = b->sphereCollider.Get()) c->set_enabled(false);
}

void Ball_MovementController::OnEnable() {
    if (!active) return;
    TakeBody();
    // The token check keeps a second enable from subscribing twice; OnDisable sets the token back
    // to -1.
    if (downToken_ < 0) downToken_ = GameStick::onDown.Add(this, &Ball_MovementController::OnDown);
}

void Ball_MovementController::OnDisable() {
    if (downToken_ >= 0) GameStick::onDown.Remove(downToken_);
    downToken_ = -1;
}

void Ball_MovementController::FixedUpdate() {
    // This is the final step after SetActive(false). Disabling comes last, as it ends the physics
    // steps and leads to OnDisable, which gives up the touch subscription.
    if (!active) {
        DropBody();
        set_enabled(false);
        return;
    }
    UpdateMovement(engine::World::Current().time().fixedDeltaTime);
}

void Ball_MovementController::OnDown() {
    engine::Rigidbody2D* body = rigidbodyComponent.Get();
    // A ball without a body must not go on, because the anchor written below is shared with the
    // head.
    if (!body) return;
    // Anchoring at the present x makes a drag of zero aim at where the head already is, so it does
    // not jump when a finger lands.
    dragStartHorizontalPosition = body->position().x;
    lastCommand_NextHorizontal = Position_Visual().x;
    currentVerticalSmoothVelocity = 0;
    body->set_velocity({0, 0});
    currentVerticalVelocity = 0;
}

void Ball_MovementController::UpdateMovement(float dt) {
    engine::Rigidbody2D* body = rigidbodyComponent.Get();
    BallMovementManager* m = BallMovementManager::Instance();
    Game* game = Game::Instance();
    // Leaves the velocity as it was when a piece is missing or the game has not started. A dt of
    // zero must not get through, since the horizontal speed is divided by it.
    if (!body || !m || !game || !game->IsGameStarted() || dt <= 0) return;
    // Swipe mode moves at constant speed along the last swipe, or upwards without a swipe object,
    // and bypasses the smoothing, the side limit and the climb slowdown below.
    if (m->useSwipe) {
        GameSwipe* swipe = GameSwipe::Instance();
        Vector3 d = swipe ? swipe->CurrentDirection() : Vector3{0, 1, 0};
        body->set_velocity({d.x * m->swipeVelocityMax, d.y * m->swipeVelocityMax});
        return;
    }
    // Stays 0 without a pressed stick, so releasing the finger stops sideways motion at once.
    float vx = 0;
    GameStick* stick = GameStick::Instance();
    if (stick && stick->Pressed()) {
        float x = body->position().x;
        // Moves the anchor by the distance the body missed its last command. If 1.0 was commanded
        // but an obstacle held the body at 0.7, the anchor shifts by -0.3 and the target does not
        // run ahead of the head.
        if (m->maxSpeedRectification) dragStartHorizontalPosition += x - lastCommand_NextHorizontal;
        float target;
        // Normal control treats the drag as a speed: half the amplitude gives half the speed, and
        // anything past the amplitude gives full speed. The other mode treats it as a distance
        // from the anchor.
        if (m->normalStickControl)
            target = x + std::clamp(stick->Horizontal() / m->normalStickHorizontalAmplitudeInCentimeter, -1.0f, 1.0f) *
                             m->normalStickHorizontalSpeed * dt;
        else
            target = dragStartHorizontalPosition + stick->Horizontal() * m->horizontalCentimeterToWorldUnit;
        // Clamps the target to the field and moves the anchor by the same amount. With a maximum
        // of 2 and a target of 2.5, s is -0.5 and the target becomes 2; a target of -2.5 gives
        // +0.5 and -2. Because the anchor moves too, dragging back takes effect at once instead of
        // first using up the overshoot.
        if (std::fabs(target) > m->horizontalAmplitudeMax) {
            float s = (m->horizontalAmplitudeMax - std::fabs(target)) * (target >= 0 ? 1.0f : -1.0f);
            target += s;
            dragStartHorizontalPosition += s;
        }
        float next = SmoothDamp(x, target, currentHorizontalSmoothVelocity, m->horizontalSmoothTime, dt);
        lastCommand_NextHorizontal = next;
        // The velocity that covers the smoothed distance in exactly one step. If the limit below
        // cuts it, the body falls short of the stored command, and rectification, when on,
        // corrects the anchor on the next step.
        vx = (next - x) / dt;
        if (m->limitHorizontalSpeed) vx = std::clamp(vx, -m->horizontalSpeedMax, m->horizontalSpeedMax);
    }
    // Sideways motion slows the climb. At half the threshold reduce is 0.5, so a weight of 0.4
    // leaves 80% of the climb speed; from the threshold upwards the full weight applies and 60%
    // remains.
    float reduce = std::clamp(std::fabs(vx / m->verticalToHorizontalTreshold), 0.0f, 1.0f);
    float goal = m->VerticalSpeed() * (1 - m->verticalToHorizontalWeight * reduce);
    // Smoothing starts from the body's real vertical speed, so after a collision the climb builds
    // up again from what is left.
    float vy = SmoothDamp(body->velocity().y, goal, currentVerticalSmoothVelocity, m->verticalSmoothTime, dt);
    currentVerticalVelocity = vy;
    body->set_velocity({vx, vy});
}

}  // namespace snake
