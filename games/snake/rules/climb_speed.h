#pragma once
// The climb speed rules: a base speed that grows with the score in steps,
// and the hit rules that throttle strikes on a block.
#include "engine/math/vector.h"

namespace snake {

struct ClimbSpeedSettings {
    int verticalSpeedAccelerationStepValue = 50;
    int verticalSpeedAccelerationStepCount = 10;
    float verticalSpeedMax = 15;
    float verticalSpeed = 5;
};

// 5 below 50 points, one more every 50, 15 from 500 (the defaults).
float BaseClimbSpeed(int score, const ClimbSpeedSettings& s);

// A contact strikes a block only from below and more vertically than
// sideways; `normal` points from the ball towards the block.
inline bool IsStrikeNormal(engine::Vector2 normal) {
    return normal.y > 0 && (normal.x < 0 ? -normal.x : normal.x) < normal.y;
}

// The strike animation's speed: faster when the delay is shorter; a delay
// of zero or less plays it at normal speed.
inline float HitAnimationSpeed(float firstKeyValue, float currentDelayBetweenHits) {
    return currentDelayBetweenHits <= 0 ? 1.0f : firstKeyValue / currentDelayBetweenHits;
}

// The critically damped smoothing used by steering and the camera, that
// never overshoots its target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace snake
