#pragma once
// The "more games" panel. Nothing hands it a game list, so it opens empty;
// it shows and hides, and its back button closes it.
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace ludo {

class CrossPromotionUtility : public engine::Component {
    PA_TYPE(CrossPromotionUtility, engine::Component)
  public:
    static engine::Handle<CrossPromotionUtility> instance;
    engine::Handle<engine::GameObject> crossPromoPanel;
    engine::Handle<engine::GameObject> itemParent;
    engine::Handle<engine::Button> backButton;
    bool isJsonDataSet = false;
    bool isPromoUIPrepaired = false;

    void Awake() override;
    void OpenCrossPromoPanel();
    void CloseCrossPromopanel();
    void ActivateMoreGameButton();
};

}  // namespace ludo
