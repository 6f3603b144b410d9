/*
 * The manager owns the clock and the brake, and hands out timers that hold a handle back to it.
 * Timers are plain values that are polled, and their time moves only while the manager's Update
 * runs unpaused. Since the clock adds up scaled time, slow motion stretches timers too.
 */
#pragma once
// A per-scene game clock with pause and a time brake (slow motion easing
// back to normal speed), and two timers that read it.
#include "toolkit/scene_singleton.h"

namespace toolkit {

class SceneTimeManager;

// Active from its start tick up to, but not including, start plus period: start 10 with period 500
// is active at 509 and over at 510.
class ActivityTimer {
  public:
    ActivityTimer(SceneTimeManager* clock, int periodMs, bool startActive);
    int TickCount() const;
    int TimeOfActivity() const { return _timeOfActivity; }
    bool IsActive();
    // There is no separate off flag; moving the start back by one period makes the window end.
    void Deactivate() { _firstTimeCall -= _timeOfActivity; }
    void SetNewLifePeriod(int ms);
    void Restart() { _firstTimeCall = TickCount(); }
    float GetProgressPercent();
    // Goes negative after expiry: start 10, period 500 and clock 600 give -90.
    int MiliSecondsOfLife() const { return _firstTimeCall + _timeOfActivity - TickCount(); }

  private:
    int _firstTimeCall = -1;
    int _currentTick = 0;
    int _timeOfActivity;
    engine::Handle<SceneTimeManager> _timeManager;
};

// Becomes due again each time more than _frequency milliseconds have passed since the last mark.
// CheckEnoughTimeLeft only looks, while EnoughTimeLeft also moves the mark.
class FrequencyTimer {
  public:
    FrequencyTimer(SceneTimeManager* clock, int frequencyMs);
    int TickCount() const;
    bool CheckEnoughTimeLeft();
    bool EnoughTimeLeft();
    // Uses the tick stored by the last check or progress call, not a fresh reading.
    int GetFrequencyOffset() const { return currentTick - prevTickCount; }
    // 100 for a frequency of 0: every moment is due.
    float GetFrequencyProgress();
    void Restart() { firstTimeCall = prevTickCount = TickCount(); }
    // Credits one whole period, so the next check is due once the clock has moved at all past the
    // mark.
    void ForceTime() { prevTickCount -= _frequency; }

  private:
    int firstTimeCall = 0;
    int prevTickCount = 0;
    int currentTick = 0;
    int _frequency;
    engine::Handle<SceneTimeManager> _timeManager;
};

class SceneTimeManager : public SceneSingleton<SceneTimeManager> {
    PA_TYPE(SceneTimeManager, engine::Component)
  public:
    class TimeScaleValue {
      public:
        float Power() const { return _curPower; }
        // Steps the easing in unscaled time; true when the power changed.
        bool OnUpdate(float scaledDelta, float timeScale);
        void OrderTimeScale(float startPower, float normalPower, float period);
        void OrderTimeScale(float power);

      private:
        float _curPower = 1, _desPower = 1, _startPower = 1;
        // A period of -1 stands for no easing in progress.
        float _period = -1, _curTime = 0;
        bool _lerpingTimeScale = false;
    };

    int CurrentTime() const { return _time; }
    float GameTime() const { return gameTime_; }
    // Changes only the float clock; timers read the millisecond counter and do not notice.
    void SetGameTime(float t) { gameTime_ = t; }
    bool IsPause() const { return _pause; }
    void SetPause(bool pause);
    void OrderTimeBrake(float power, float period);
    void UpdateTimeScale();
    ActivityTimer CreateActivityTimer(float seconds, bool startActive) {
        // Seconds become whole milliseconds by truncation: 1.5 gives 1500.
        return ActivityTimer(this, static_cast<int>(seconds * 1000), startActive);
    }
    FrequencyTimer CreateFrequencyTimer(float seconds) { return FrequencyTimer(this, static_cast<int>(seconds * 1000)); }

    void Update() override;

  protected:
    void OnAwake() override;
    void OnDestroyed() override;

  private:
    int _time = 10;
    TimeScaleValue _brakerTimeScale;
    bool _pause = false;
    // Defaults that hold only until OnAwake reads the world's real values.
    float _baseFixedDeltaTime = 0.02f;
    float _baseTimeScale = 1;
    float gameTime_ = 0;
};

}  // namespace toolkit
