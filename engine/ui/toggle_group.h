#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
    PA_TYPE(ToggleGroup, Component)
  public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // With switch-off not allowed, one toggle must be on: the first, unless one already is.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

  private:
    std::vector<Handle<Toggle>> toggles_;  // in registration order
};

}  // namespace engine
