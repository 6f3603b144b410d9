#pragma once
// The in-level HUD: the tap hands of the two screen halves, the level title
// shown before the first tap, the progress bar and the pause button.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace engine {
class Button;
}

namespace blocklight {

enum class PlayerState;

class UI_Game : public engine::Component {
    PA_TYPE(UI_Game, engine::Component)
public:
    engine::Handle<engine::GameObject> tutorialOverlay;
    engine::Handle<engine::GameObject> leftHand, rightHand;
    engine::Handle<engine::GameObject> middleLine, middleLineBottom;
    std::vector<engine::Handle<engine::GameObject>> anims;
    engine::Handle<engine::GameObject> levelName, levelNameBackdrop;
    engine::Handle<engine::GameObject> progress;
    engine::Handle<engine::Button> pauseButton;

    static UI_Game* Find();

    void ShowUI();
    void HideHand();
    void ShowHand();
    void ShowFinger(int side);
    void HideFingers();
    void DisplayPressed(int side);
    void UpdateFeedbackPoints(int points) { (void)points; }
    void Hide();
    void Pause();
    void DebugLightAllBlocks();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnPlayerState(PlayerState s);
    engine::Task ShowHandsLater();
    int stateToken_ = 0;
};

}  // namespace blocklight
