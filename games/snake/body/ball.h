#pragma once
// A ball of the snake: pooled; only the head has a physics body.
#include "engine/core/handle.h"
#include "engine/physics2d/circle_collider2d.h"
#include "framework/pool/pool_instance.h"

namespace snake {

class BallSnake;
class Block;
class Ball_MovementController;

class Ball : public UniPool::PoolInstance {
    PA_TYPE(Ball, UniPool::PoolInstance)
  public:
    engine::Handle<Ball_MovementController> movementController;
    engine::Handle<engine::CircleCollider2D> sphereCollider;
    engine::Handle<BallSnake> ballSnake;

    float Radius() const;
    BallSnake* GetBallSnake() const;
    void SetBallSnake(BallSnake* snake);
    bool CanHit() const;
    void Hit(Block* block);

    void OnDestroy_Pool() override;
};

// On the ball's collider object: contacts find their ball through it.
class Ball_Collider : public engine::Component {
    PA_TYPE(Ball_Collider, engine::Component)
  public:
    engine::Handle<Ball> ball;
};

}  // namespace snake
