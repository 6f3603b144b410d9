/*
 * Two UI_Popup subclasses plug into the base class's slide and update cycle. OnPopupEnabled runs
 * once the opening slide has been set up, and PopupUpdate runs on active frames, the sliding ones
 * included. HandleBackPressed returning true keeps the popup open, while false lets the base start
 * its closing slide.
 */
#pragma once
// The level-end popups: the revive offer after a death, and the game-ended
// popup after a win or a loss, which records a won level once.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "games/blocklight/ui_popup.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

namespace blocklight {

class UI_GameOver : public UI_Popup {
    PA_TYPE(UI_GameOver, UI_Popup)
public:
    enum class State { Init, Countdown, Revive, Retry, Timeout };
    State state = State::Init;
    float maxOpenedTime = 8;
    float openedWindowTime = 0;
    engine::Handle<engine::GameObject> retryButton;
    engine::Handle<engine::Button> reviveButton;

    void Revive();
    void Retry();
    void TimeOut();
    bool HandleBackPressed() override;
    // The override has to reach UI_Popup::OpenAnimationComplete: that call ends the slide and
    // gives back its raise of the shared animation count, without which the back key stays
    // blocked.
    void OpenAnimationComplete() override;

protected:
    void OnPopupEnabled() override;
    void PopupUpdate() override;
};

class UI_GameEnded : public UI_Popup {
    PA_TYPE(UI_GameEnded, UI_Popup)
public:
    std::vector<engine::Handle<engine::GameObject>> wonElements, lostElements;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::GameObject> lastLevelWinPanel, anyLevelWinPanel;
    engine::Handle<engine::Text> progressText;
    engine::Handle<engine::Image> progressFill;
    engine::Handle<engine::Text> pointsText;
    std::vector<engine::Handle<engine::GameObject>> starsFilled;
    // The class keyword inside the handle also declares the type in this namespace, so no forward
    // declaration is needed above.
    engine::Handle<class SkinUnlockedButton> newSkinsButton;
    engine::Handle<class UI_BoosterRVOffer> boosterOfferButton;
    int levelIdx = 0;
    bool isFirstTimeOpen = false;
    bool won = false;

    void SetFirstTimeOpen(bool value) { isFirstTimeOpen = value; }
    void GoNext();
    void Retry();
    void GoBack();
    void OpenSkinsMenu();
    void OpenLevelsMenu();
    void OpenSettings();
    bool HandleBackPressed() override;
    void OpenAnimationComplete() override;

protected:
    void OnPopupEnabled() override;
};

}  // namespace blocklight
