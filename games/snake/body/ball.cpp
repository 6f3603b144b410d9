/*
 * Carries a strike on a block from one ball to the rest of the game. CanHit asks the movement
 * manager about the strike delay and then the owning snake about this ball; Hit plays the effects,
 * lets the snake drop the ball and returns it to its pool.
 */
#include "games/snake/body/ball.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "games/snake/body/ball_movement_manager.h"
#include "games/snake/body/ball_snake.h"
#include "games/snake/body/factories.h"
#include "games/snake/presentation/sound_snake.h"
#include "games/snake/score/score_manager.h"
#include "games/snake/steering/ball_movement_controller.h"

namespace snake {

PA_DEFINE_TYPE(Ball, "snake.Ball", "snake.Ball") {
    b.Field("movementController", &Ball::movementController);
    b.Field("sphereCollider", &Ball::sphereCollider);
}
PA_DEFINE_TYPE(Ball_Collider, "snake.Ball_Collider", "snake.Ball_Collider") { b.Field("ball", &Ball_Collider::ball); }

// The collider's radius is local, so it is scaled by the world x scale: 0.5 at scale 0.4 gives
// 0.2. Without a collider the result is 0.
float Ball::Radius() const {
    const engine::CircleCollider2D* c = sphereCollider.Get();
    return c ? c->radius * transform()->lossyScale().x : 0;
}

BallSnake* Ball::GetBallSnake() const { return ballSnake.Get(); }

void Ball::SetBallSnake(BallSnake* snake) { ballSnake = engine::Handle<BallSnake>(snake); }

// Without a movement manager the delay test is skipped, but a ball without a snake can never hit.
bool Ball::CanHit() const {
    BallMovementManager* m = BallMovementManager::Instance();
    if (m && !m->CanHit()) return false;
    BallSnake* s = ballSnake.Get();
    return s && s->CanHit(this);
}

// Ask CanHit first: the sound, the point and the burst come before the snake makes its own check.
void Ball::Hit(Block* block) {
    if (SoundSnake* sound = SoundSnake::Instance()) sound->PlaySoundFXLoop(0);
    if (ScoreManager* score = ScoreManager::Instance()) score->AddScore(1);
    if (BallFxFactory* fx = BallFxFactory::Instance())
        if (BallFx* burst = fx->CreateBallFx()) burst->transform()->set_position(transform()->position());
    // The snake needs the ball still in place, as it reads and moves it, so the return to the pool
    // comes last.
    if (BallSnake* s = ballSnake.Get()) s->Hit(this, block);
    DestroyPoolInstance();
}

// A ball back in its pool keeps no body and no live collider.
void Ball::OnDestroy_Pool() {
    if (Ball_MovementController* c = movementController.Get()) {
        c->active = false;
        if (engine::CircleCollider2D* collider = sphereCollider.Get()) collider->set_enabled(false);
    }
    // With no snake, CanHit is false for a pooled ball.
    ballSnake = nullptr;
}

}  // namespace snake
