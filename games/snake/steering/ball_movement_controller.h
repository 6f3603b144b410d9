#pragma once
// Steers the head: every physics step it sets the body's velocity, up
// towards the climb speed and sideways towards a target that follows the
// player's drag. Followers have no body; their controller switches off.
#include "engine/core/handle.h"
#include "engine/math/vector.h"
#include "engine/physics2d/rigidbody2d.h"

namespace snake {

class Ball;

class Ball_MovementController : public engine::Component {
    PA_TYPE(Ball_MovementController, engine::Component)
  public:
    static inline float dragStartHorizontalPosition = 0;

    engine::Handle<Ball> ball;
    engine::Handle<engine::Rigidbody2D> rigidbodyComponent;
    float currentHorizontalSmoothVelocity = 0;
    float currentVerticalSmoothVelocity = 0;
    float lastCommand_NextHorizontal = 0;
    float currentVerticalVelocity = 0;
    bool active = false;

    bool Active() const { return active; }
    void SetActive(bool value);
    engine::Vector3 Position_Visual() const;
    engine::Vector3 Position_Physical() const;
    void SetPosition_Physical(engine::Vector3 position);
    float VerticalVelocity() const { return currentVerticalVelocity; }

    void OnDown();
    void UpdateMovement(float dt);
    // Removes the body and switches the collider off (a follower, or a ball
    // going back to its pool).
    void DropBody();

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

  private:
    void TakeBody();
    int downToken_ = -1;
};

}  // namespace snake
