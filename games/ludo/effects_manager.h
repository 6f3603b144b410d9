#pragma once
// Short sprite effects of the moves: a step mark and a win burst.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace ludo {

class EffectsManager : public engine::Component {
    PA_TYPE(EffectsManager, engine::Component)
  public:
    static engine::Handle<EffectsManager> instance;
    engine::Handle<engine::GameObject> playerStepEffect;
    engine::Handle<engine::GameObject> playerWinEffect;

    void Awake() override;
    void PlayPlayerStepEffect(engine::Color effectColor, engine::Vector3 effectPosition);
    void PlayPlayerWinEffect(engine::Color effectColor, engine::Vector3 effectPosition);
};

}  // namespace ludo
