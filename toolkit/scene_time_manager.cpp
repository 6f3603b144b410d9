/*
 * Advances a millisecond counter each unpaused frame and drives the engine's time scale from an
 * easing brake. Update feeds the frame's delta to the counter first and then to the brake, whose
 * power becomes the new scale. Timers register nothing with the clock; they compare its counter
 * with a remembered tick whenever they are asked. The engine's own time settings are saved on
 * waking and put back at destruction.
 */
#include "toolkit/scene_time_manager.h"

#include "engine/core/type_builder.h"

namespace toolkit {

PA_DEFINE_TYPE(SceneTimeManager, "SceneTimeManager", "toolkit.SceneTimeManager") {}

// ---- clock ----

void SceneTimeManager::OnAwake() {
    engine::World& world = engine::World::Current();
    // Kept as the fixed base for UpdateTimeScale; scaling the current value instead would compound
    // with each call.
    _baseFixedDeltaTime = world.time().fixedDeltaTime;
    _baseTimeScale = world.time().timeScale;
}

void SceneTimeManager::OnDestroyed() {
    // At shutdown the world can be gone before this component, and then there is nothing to
    // restore.
    if (engine::World* world = engine::World::CurrentOrNull()) {
        world->SetFixedDeltaTime(_baseFixedDeltaTime);
        world->SetTimeScale(_baseTimeScale);
    }
}

void SceneTimeManager::Update() {
    // A pause freezes the brake as well, so its easing continues from the same point afterwards.
    if (_pause) return;
    engine::World& world = engine::World::Current();
    float dt = world.time().deltaTime;
    gameTime_ += dt;
    _time += static_cast<int>(dt * 1000);
    if (_brakerTimeScale.OnUpdate(dt, world.time().timeScale)) UpdateTimeScale();
}

void SceneTimeManager::SetPause(bool pause) {
    _pause = pause;
    if (pause)
        engine::World::Current().SetTimeScale(0);
    else
        UpdateTimeScale();
}

// Applies the power at once and eases it to 1 over period seconds of unscaled time: power 0.2 with
// period 2 stands at 0.6 after one second.
void SceneTimeManager::OrderTimeBrake(float power, float period) {
    _brakerTimeScale.OrderTimeScale(power, 1, period);
    UpdateTimeScale();
}

void SceneTimeManager::UpdateTimeScale() {
    engine::World& world = engine::World::Current();
    float scale = _brakerTimeScale.Power();
    world.SetTimeScale(scale);
    // The fixed step shrinks with the scale, so the number of steps per real second holds: base
    // 0.02 at scale 0.5 becomes 0.01.
    world.SetFixedDeltaTime(_baseFixedDeltaTime * scale);
}

bool SceneTimeManager::TimeScaleValue::OnUpdate(float scaledDelta, float timeScale) {
    if (!_lerpingTimeScale) return false;
    // Dividing by the scale recovers real time; the guard avoids a division by zero.
    if (timeScale > 0) _curTime += scaledDelta / timeScale;
    if (_period > 0 && _curTime / _period < 1) {
        _curPower = _startPower + (_desPower - _startPower) * (_curTime / _period);
    } else {
        // The end snaps to the exact target, also for a period of zero or less. This last step
        // still returns true so that the final power reaches the world.
        _lerpingTimeScale = false;
        _period = -1;
        _curTime = 0;
        _curPower = _startPower = _desPower;
    }
    return true;
}

void SceneTimeManager::TimeScaleValue::OrderTimeScale(float startPower, float normalPower, float period) {
    _curPower = _startPower = startPower;
    _desPower = normalPower;
    _period = period;
    _curTime = 0;
    _lerpingTimeScale = true;
}

void SceneTimeManager::TimeScaleValue::OrderTimeScale(float power) {
    _curPower = _desPower = _startPower = power;
    _period = -1;
    _curTime = 0;
    _lerpingTimeScale = false;
}

// ---- timers ----

ActivityTimer::ActivityTimer(SceneTimeManager* clock, int periodMs, bool startActive)
    : _timeOfActivity(periodMs), _timeManager(clock) {
    _firstTimeCall = TickCount();
    // An inactive start is made by backdating: at tick 10 with period 500 the start becomes -490,
    // so the full period has already elapsed.
    if (!startActive) _firstTimeCall -= _timeOfActivity;
}

int ActivityTimer::TickCount() const { return _timeManager ? _timeManager->CurrentTime() : 0; }

bool ActivityTimer::IsActive() {
    // A negative period means active without end.
    if (_timeOfActivity < 0) return true;
    _currentTick = TickCount();
    return _currentTick - _firstTimeCall < _timeOfActivity;
}

void ActivityTimer::SetNewLifePeriod(int ms) {
    _timeOfActivity = ms;
    _firstTimeCall = TickCount();
}

float ActivityTimer::GetProgressPercent() {
    // IsActive also refreshes _currentTick, which the next line uses. An expired timer reports 0,
    // not 100.
    if (!IsActive() || _timeOfActivity <= 0) return 0;
    return static_cast<float>((_currentTick - _firstTimeCall) * 100 / _timeOfActivity);
}

FrequencyTimer::FrequencyTimer(SceneTimeManager* clock, int frequencyMs) : _frequency(frequencyMs), _timeManager(clock) {
    firstTimeCall = TickCount();
}

int FrequencyTimer::TickCount() const { return _timeManager ? _timeManager->CurrentTime() : 0; }

bool FrequencyTimer::CheckEnoughTimeLeft() {
    currentTick = TickCount();
    // Strictly greater: with a frequency of 500, a gap of 500 is not yet due and 501 is.
    return currentTick - prevTickCount > _frequency;
}

bool FrequencyTimer::EnoughTimeLeft() {
    if (!CheckEnoughTimeLeft()) return false;
    // Counts the next period from now, so any overshoot is dropped.
    prevTickCount = currentTick;
    return true;
}

float FrequencyTimer::GetFrequencyProgress() {
    currentTick = TickCount();
    if (_frequency == 0) return 100;
    return static_cast<float>(currentTick - prevTickCount) * 100.0f / static_cast<float>(_frequency);
}

}  // namespace toolkit
