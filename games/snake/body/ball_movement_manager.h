/*
 * Holds the head's tuning values, most of them registered as fields in the source file, next to
 * the private state of the strike delay. Callers report a strike with NotifyBallHitBlock and ask
 * CanHit before the next one; FixedUpdate must keep running, since it alone counts the delay down.
 */
#pragma once
// The tuning of the head's motion and the strike-delay state: a strike on a
// block starts a delay that grows with the strikes on that same block.
#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"
#include "games/snake/body/held_reference.h"
#include "games/snake/rules/climb_speed.h"

namespace snake {

class Block;

class BallMovementManager : public engine::Component {
    PA_TYPE(BallMovementManager, engine::Component)
  public:
    static engine::Handle<BallMovementManager> instance;
    static BallMovementManager* Instance() { return instance.Get(); }

    int verticalSpeedAccelerationStepValue = 50;
    int verticalSpeedAccelerationStepCount = 10;
    float verticalSpeedMax = 15;
    float verticalSpeed = 5;
    float verticalSmoothTime = 0.15f;
    float horizontalCentimeterToWorldUnit = 5;
    bool limitHorizontalSpeed = true;
    float horizontalSpeedMax = 5;
    float horizontalSmoothTime = 0.15f;
    float horizontalAmplitudeMax = 5.275f;
    float verticalToHorizontalTreshold = 20;
    float verticalToHorizontalWeight = 1;
    bool maxSpeedRectification = true;
    bool normalStickControl = false;
    float normalStickHorizontalSpeed = 5;
    float normalStickHorizontalAmplitudeInCentimeter = 3;
    bool useSwipe = false;
    float swipeVelocityMax = 5;
    // The input is the number of strikes on the current block, the output the delay in the time
    // unit of fixedDeltaTime. By default the first strike gives 1.
    engine::AnimationCurve delayBetweenHitByHitCountCurve{{0.0f, 0.0f}, {1.0f, 1.0f}};

    bool CanHit() const { return !isHitting_; }
    Block* CurrentHitBlock() const;
    int CurrentBlockHitCount() const { return currentBlockHitCount_; }
    float CurrentDelayBetweenHits() const { return currentDelayBetweenHits_; }
    float RemainingTimeBeforeCanHitAgain() const { return remainingTimeBeforeCanHitAgain_; }
    float VerticalSpeed();
    float BlockHitAnimationSpeed() const;
    ClimbSpeedSettings SpeedSettings() const;

    void NotifyBallHitBlock(Block* block);
    // One physics step of the strike delay.
    void StepHitDelay(float dt);

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

  private:
    bool wasHittingLastFrame_ = true;
    // Starts true with no time remaining, so CanHit refuses until the first physics step clears
    // it.
    bool isHitting_ = true;
    float currentDelayBetweenHits_ = 0;
    float remainingTimeBeforeCanHitAgain_ = 0;
    // Decides whether a strike continues the count or starts again at 1.
    HeldPoolReference<Block> currentHitBlock_;
    int currentBlockHitCount_ = 0;
    // Written while there is a gap to the block and reused when the gap is gone.
    float currentMinSpeedForHit_ = 0;
};

}  // namespace snake
