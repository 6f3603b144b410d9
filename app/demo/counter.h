#pragma once
// Counts frames and keeps the count in a preference, so a scenario can see
// what survives a restart (saved at quit), a kill (saved every few frames)
// and a kill while in the background (saved at pause).
#include <string>

#include "engine/core/object.h"

namespace demo {

class Counter : public engine::Component {
    PA_TYPE(Counter, engine::Component)
  public:
    int count = 0;
    int saveEvery = 30;  // frames between writes of the preference
    std::string prefKey = "demo.count";

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void Add(int amount);
    void ResetCount();

  private:
    void Save();
    int sinceSave_ = 0;
};

}  // namespace demo
