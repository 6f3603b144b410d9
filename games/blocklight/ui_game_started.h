#pragma once
// A dormant level-start popup: its fields are laid out, but it is on no
// popup of the canvas and has no behaviour beyond an empty listener on the
// booster-button selection, which it drops again in Destroy().
#include <vector>

#include "engine/core/handle.h"
#include "games/blocklight/ui_popup.h"

namespace engine {
class Text;
}

namespace blocklight {

class ProgressUIDisplay;
class UI_BoosterButton;

class UI_GameStarted : public UI_Popup {
    PA_TYPE(UI_GameStarted, UI_Popup)
public:
    engine::Handle<engine::Text> levelNumberText, completionText, completionPercentage;
    std::vector<engine::Handle<engine::GameObject>> completionStars;
    engine::Handle<ProgressUIDisplay> progressDisplay;
    engine::Handle<UI_BoosterButton> boosterMagicHat, boosterSpringShoes, boosterMetalBoots;
    engine::Handle<engine::GameObject> getMoreButton, startButton;

    void Awake() override;
    void Destroy();
    // The listener must not outlive the popup.
    void OnDestroy() override { Destroy(); }

private:
    int token_ = 0;
};

}  // namespace blocklight
