#pragma once
// The loading scene on the way back to the hub: a bar for a few seconds,
// then a touch returns to the hub with a paced interstitial.
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace services {

class LoadingBackMM : public engine::Component {
    PA_TYPE(LoadingBackMM, engine::Component)
  public:
    static constexpr float _MAXTIME_LOADING = 3;
    // The bar keeps running a little past full, then stops counting.
    static constexpr float kCountUntil = _MAXTIME_LOADING + 5;

    float _currentTime = 0;
    bool _isOK = false;
    engine::Handle<engine::Slider> _slide;
    engine::Handle<engine::Text> _loading;

    void Start() override;
    void Update() override;
    void Close();
    void Rate();
};

}  // namespace services
