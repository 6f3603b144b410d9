/*
 * Counts frames between a start and a stop call and divides them by the game time that passed.
 */
#include "games/race/fps_calculator.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "games/race/race_time.h"

namespace race {

engine::Handle<FpsCalculator> FpsCalculator::instance;

PA_DEFINE_TYPE(FpsCalculator, "FpsCalculator", "race.FpsCalculator") {}

int AverageFps(int frames, float startTime, float stopTime) {
    const float span = stopTime - startTime;
    // Written as a negation so that a NaN span also gives 0. The result is cut, not rounded: 299
    // frames over 5 seconds give 59.
    if (!(span > 0)) return 0;
    return static_cast<int>(static_cast<float>(frames) / span);
}

void FpsCalculator::Awake() { instance = this; }

void FpsCalculator::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void FpsCalculator::StartFPSCalculator() {
    isCalculate = true;
    startTime = GameTime();
}

void FpsCalculator::StopFPSCalculator() {
    isCalculate = false;
    stopTime = GameTime();
}

void FpsCalculator::Update() {
    if (isCalculate) ++_frameCountAvg;
}

int FpsCalculator::GetAverageFPS() {
    // A start time of 1 second or less is taken to mean that the measurement never started.
    if (startTime <= 1.0f) {
        engine::Log::Error("Timer is not running!");
        return 0;
    }
    if (isCalculate) {
        // Asked while still counting, it measures up to now and lets the count run on.
        stopTime = GameTime();
        engine::Log::Warning("Timer is still running!");
    }
    return AverageFps(_frameCountAvg, startTime, stopTime);
}

}  // namespace race
