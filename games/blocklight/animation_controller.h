#pragma once
// The character figure: feeds the figure's animator from the player's body
// (direction of flight, distance to the ground ahead, landing force) and
// turns the figure to stand on what it landed on, back upright in flight.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

namespace blocklight {

class AnimationController : public engine::Component {
    PA_TYPE(AnimationController, engine::Component)
public:
    int comeonOrmund = -1;  // layer mask of the ground probe
    float rayDist = 0.25f;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Rigidbody2D> rb2d;
    float rotateSpeed = 360;
    float landForce = 0, landForceSide = 0;
    float currentRotation = 0, wantedRotation = 0;
    float dist = 0;

    // "PlayerDir" for a velocity: 0 falling straight down, 90 right, -90 left.
    static float DirectionAngle(engine::Vector2 velocity);
    // The figure's angle (degrees about z) standing on a surface of that normal.
    static float StandAngle(engine::Vector2 localNormal);
    // One step of the turn towards `wanted`, the shorter way, by at most `maxStep`.
    static float TurnTowards(float current, float wanted, float maxStep);

    void Land(engine::Vector2 normal);
    void LandWall();
    void Jump(bool doubleJump);
    void DoubleJump();
    void SetColor(engine::Color color);
    engine::Color GetColor() const { return color_; }
    void PlayerDirection(float angle);
    void PrepareLanding(float distance);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Color color_ = engine::Color::white;
    bool landed_ = false;
};

}  // namespace blocklight
