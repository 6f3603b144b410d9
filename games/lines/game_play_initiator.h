#pragma once
// `GamePlayInitiator`: at the start of "linegameplay", reads the settings and
// starts the game controller; without the settings nothing is set up.
#include "engine/core/object.h"

namespace lines {

class GamePlayInitiator : public engine::Component {
    PA_TYPE(GamePlayInitiator, engine::Component)
  public:
    void Start() override;
};

}  // namespace lines
