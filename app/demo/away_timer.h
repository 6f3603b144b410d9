#pragma once
// Reads the wall clock: how many whole hours passed since the scene started,
// as a comeback reward would.
#include <cstdint>

#include "engine/core/object.h"

namespace demo {

class AwayTimer : public engine::Component {
    PA_TYPE(AwayTimer, engine::Component)
  public:
    int awayHours = 0;

    void Awake() override;
    void CheckAway();

  private:
    int64_t startedMs_ = 0;
};

}  // namespace demo
