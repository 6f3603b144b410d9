/*
 * Times the strikes on blocks and derives the head's climbing speed from them. NotifyBallHitBlock
 * counts strikes on the current block and looks up a delay, FixedUpdate runs that delay down, and
 * CanHit in the header stays false until it is over. VerticalSpeed reads the same state to make
 * the head cover the gap to the block within the delay.
 */
#include "games/snake/body/ball_movement_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/transform.h"
#include "engine/anim/curve_json.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "games/snake/body/ball_manager.h"
#include "games/snake/level/spawn_item.h"
#include "games/snake/lifecycle/game_behaviour.h"
#include "games/snake/score/score_manager.h"
#include "games/snake/steering/ball_movement_controller.h"

namespace snake {

engine::Handle<BallMovementManager> BallMovementManager::instance;

PA_DEFINE_TYPE(BallMovementManager, "snake.BallMovementManager", "snake.BallMovementManager") {
    using M = BallMovementManager;
    b.Field("verticalSpeedAccelerationStepValue", &M::verticalSpeedAccelerationStepValue);
    b.Field("verticalSpeedAccelerationStepCount", &M::verticalSpeedAccelerationStepCount);
    b.Field("verticalSpeedMax", &M::verticalSpeedMax);
    b.Field("verticalSpeed", &M::verticalSpeed);
    b.Field("verticalSmoothTime", &M::verticalSmoothTime);
    b.Field("horizontalCentimeterToWorldUnit", &M::horizontalCentimeterToWorldUnit);
    b.Field("limitHorizontalSpeed", &M::limitHorizontalSpeed);
    b.Field("horizontalSpeedMax", &M::horizontalSpeedMax);
    b.Field("horizontalSmoothTime", &M::horizontalSmoothTime);
    b.Field("horizontalAmplitudeMax", &M::horizontalAmplitudeMax);
    b.Field("verticalToHorizontalTreshold", &M::verticalToHorizontalTreshold);
    b.Field("verticalToHorizontalWeight", &M::verticalToHorizontalWeight);
    b.Field("maxSpeedRectification", &M::maxSpeedRectification);
    b.Field("normalStickControl", &M::normalStickControl);
    b.Field("normalStickHorizontalSpeed", &M::normalStickHorizontalSpeed);
    b.Field("normalStickHorizontalAmplitudeInCentimeter", &M::normalStickHorizontalAmplitudeInCentimeter);
    b.Field("useSwipe", &M::useSwipe);
    b.Field("swipeVelocityMax", &M::swipeVelocityMax);
    b.Field("delayBetweenHitByHitCountCurve", &M::delayBetweenHitByHitCountCurve);
}

Block* BallMovementManager::CurrentHitBlock() const { return currentHitBlock_.Get(); }

void BallMovementManager::Awake() { ClaimInstance(instance, this); }
void BallMovementManager::OnDestroy() { ReleaseInstance(instance, this); }

ClimbSpeedSettings BallMovementManager::SpeedSettings() const {
    // Filled by position, so these four values must stay in the order of the fields of
    // ClimbSpeedSettings.
    return ClimbSpeedSettings{verticalSpeedAccelerationStepValue, verticalSpeedAccelerationStepCount, verticalSpeedMax,
                              verticalSpeed};
}

// Strikes on blocks A, A, B give the counts 1, 2, 1. The count is the curve's input, and the delay
// restarts in full with each strike, even if an earlier one is still running.
void BallMovementManager::NotifyBallHitBlock(Block* block) {
    isHitting_ = true;
    int n;
    if (CurrentHitBlock() != block) {
        currentHitBlock_.Set(block);
        n = 1;
    } else {
        n = currentBlockHitCount_ + 1;
    }
    currentBlockHitCount_ = n;
    currentDelayBetweenHits_ = remainingTimeBeforeCanHitAgain_ =
        delayBetweenHitByHitCountCurve.Evaluate(static_cast<float>(n));
}

// The end of a delay takes two steps to show. With a delay of 0.05 and steps of 0.02, the third
// step ends it and allows hits again, but wasHittingLastFrame_ stays true until the fourth, so
// VerticalSpeed keeps its raised speed for that one step more.
void BallMovementManager::StepHitDelay(float dt) {
    if (isHitting_) {
        wasHittingLastFrame_ = true;
        remainingTimeBeforeCanHitAgain_ -= dt;
        if (remainingTimeBeforeCanHitAgain_ <= 0) {
            remainingTimeBeforeCanHitAgain_ = 0;
            isHitting_ = false;
        }
    } else {
        wasHittingLastFrame_ = false;
    }
}

void BallMovementManager::FixedUpdate() { StepHitDelay(engine::World::Current().time().fixedDeltaTime); }

float BallMovementManager::BlockHitAnimationSpeed() const {
    const auto& keys = delayBetweenHitByHitCountCurve.keys();
    // The value of the curve's first key is the reference for the animation speed; an empty curve
    // gives 0.
    float first = keys.empty() ? 0.0f : keys.front().value;
    return HitAnimationSpeed(first, currentDelayBetweenHits_);
}

// Starts from the score's base speed and only ever raises it. It is not const because it remembers
// the last speed needed for a strike.
float BallMovementManager::VerticalSpeed() {
    ScoreManager* score = ScoreManager::Instance();
    float speed = BaseClimbSpeed(score ? score->Score() : 0, SpeedSettings());
    BallManager* balls = BallManager::Instance();
    Ball* head = balls ? balls->MainBall() : nullptr;
    Block* block = CurrentHitBlock();
    // The delay must be above 0, as it divides the gap below.
    if (wasHittingLastFrame_ && currentDelayBetweenHits_ > 0 && head && block) {
        float headY = head->transform()->position().y;
        // Measured from the head's top edge to the block's position. A gap of 4 with a delay of
        // 0.5 needs speed 8, which beats a base of 5; a gap of 2 needs 4, and the base stays.
        float gap = block->transform()->position().y - (headY + head->Radius());
        float needed;
        if (gap > 0) {
            needed = gap / currentDelayBetweenHits_;
            currentMinSpeedForHit_ = needed;
        } else {
            // Once the head has reached the block there is no gap to divide, so the last needed
            // speed is kept and the head does not slow down in contact.
            needed = currentMinSpeedForHit_;
        }
        speed = std::max(needed, speed);
    }
    // Only reported, not clamped: the caller still gets the high value.
    if (speed > 100) engine::Log::Error("speed : " + std::to_string(speed));
    return speed;
}

}  // namespace snake
