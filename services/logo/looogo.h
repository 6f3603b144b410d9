#pragma once
// The logo scene: per-launch bookkeeping (privacy popup, launch count, rate
// re-arming), a progress bar over a fixed loading time, the first house-ad
// placement and the logo interstitial, then the hub.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Scrollbar;
}

namespace services {

class Looogo : public engine::Component {
    PA_TYPE(Looogo, engine::Component)
  public:
    static inline const std::string __COUT_TO_PLAY = "COUT_TIMETOPLAYZZZ";
    // The launch count, this launch included.
    static int CoutToPlayGame();
    static void SetCoutToPlayGame(int value);
    // Launches at which the rate popup may show again.
    static bool IsRateRearmLaunch(int launch);

    static constexpr float _maxTimeLoading = 6;
    float _currentLoading = 0;
    engine::Handle<engine::GameObject> _policy;
    engine::Handle<engine::Scrollbar> _scroll;

    void Start() override;
    void Update() override;

  private:
    void FinishLoading();
};

}  // namespace services
