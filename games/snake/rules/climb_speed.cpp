/*
 * Maps a score to a climb speed by linear interpolation over whole steps, and eases a value
 * towards a target with a spring whose `velocity` the caller must keep between calls.
 */
#include "games/snake/rules/climb_speed.h"

#include <algorithm>

namespace snake {

float BaseClimbSpeed(int score, const ClimbSpeedSettings& s) {
    int steps = s.verticalSpeedAccelerationStepValue == 0 ? 0 : score / s.verticalSpeedAccelerationStepValue;
    // With no step count, the first completed step jumps straight to the maximum. Otherwise, by
    // default, 120 points give 2 steps, t = 0.2 and a speed of 7.
    float t = s.verticalSpeedAccelerationStepCount <= 0
                  ? (steps > 0 ? 1.0f : 0.0f)
                  : static_cast<float>(steps) / static_cast<float>(s.verticalSpeedAccelerationStepCount);
    t = std::clamp(t, 0.0f, 1.0f);
    return s.verticalSpeed + (s.verticalSpeedMax - s.verticalSpeed) * t;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    bool targetAbove = target > current;
    // Landing past the target snaps to it and clears the velocity, which would otherwise carry the
    // next call beyond it.
    if ((targetAbove && result > target) || (!targetAbove && !(result > target))) {
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace snake
