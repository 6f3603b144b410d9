#pragma once
// Switches another object on and off every `interval` seconds of scaled time,
// so it stops at time scale 0.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace demo {

class Blinker : public engine::Component {
    PA_TYPE(Blinker, engine::Component)
  public:
    engine::Handle<engine::GameObject> target;
    float interval = 1.0f;
    int switches = 0;

    void Start() override;

  private:
    engine::Task Blink();
};

}  // namespace demo
