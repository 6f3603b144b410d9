#pragma once
// A pause service for a scene: pauses nest as a stack of names, and while
// any is held the time scale is 0. Its frame time keeps running while
// paused (real time, capped) for menus that must move during a pause.
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace UniTime {

class UniTime : public engine::Component {
    PA_TYPE(UniTime, engine::Component)
  public:
    static inline const std::string mc_oDefaultPauseName;
    static engine::Event<bool> onPause;
    float maxDeltaTime = 0.1f;

    static float DeltaTime();
    static bool Paused();
    static void SetPaused(bool value) { Pause(value, false); }
    static void Pause(const std::string& a_rPauseName, bool a_bPause, bool a_bStackUpSamePause);
    static void Pause(bool a_bPause, bool a_bStackUpSamePause) { Pause(mc_oDefaultPauseName, a_bPause, a_bStackUpSamePause); }
    static bool IsTheCurrentPauseName(const std::string& a_rPauseName);
    static bool ContainsTheCurrentPauseName(const std::vector<std::string>& a_rPauseNames);
    static UniTime* TryCreateInstanceIfNeeded();

    std::string GetCurrentPauseName() const { return pauseNamesStack_.empty() ? std::string() : pauseNamesStack_.back(); }
    void OnPause(bool a_bPause);
    size_t PauseCount() const { return pauseNamesStack_.size(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { ms_bApplicationEnd = true; }

  private:
    static engine::Handle<UniTime> ms_oInstance;
    static inline bool ms_bApplicationEnd = false;
    float deltaTime_ = 0;
    double lastUpdateRealTime_ = 0;
    std::vector<std::string> pauseNamesStack_;
    bool paused_ = false;
};

}  // namespace UniTime
