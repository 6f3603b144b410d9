#pragma once
// Reacts to the player's input: Space presses, typed text, touches, Return
// for the next scene; and offers the named calls a scene button would bind.
#include <string>

#include "engine/core/object.h"

namespace demo {

class Controls : public engine::Component {
    PA_TYPE(Controls, engine::Component)
  public:
    std::string nextScene;
    int presses = 0;
    int taps = 0;
    int lastTapX = -1;  // pixels of the last touch that began
    int lastTapY = -1;
    std::string typed;

    void Update() override;

    void SetSpeed(float timeScale);
    void Greet(const std::string& who);

  private:
    bool wasDown_ = false;
};

}  // namespace demo
