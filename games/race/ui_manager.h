/*
 * Declares the common base of the race's panels and the manager that switches between them. The
 * manager holds typed handles for calls to particular panels and a list of base handles for
 * switching, indexed by UiPanelType. A request by type, by number or for the previous panel goes
 * through ShowPanel, which calls the virtual Show on each panel that is set.
 */
#pragma once
// The race scene's panel switcher: exactly one of the seven panels shows
// at a time; panels follow the race controller's and the seasons' events.
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "games/race/level.h"

namespace engine {
class Camera;
class CanvasGroup;
}

namespace race {

// Values 0 to 6 are indexes into _uiPanels, so a new panel needs the same place in both.
enum class UiPanelType {
    MainPanel = 0,
    SearchPanel = 1,
    BonusLoading = 2,
    GamePlay = 3,
    LevelCompleted = 4,
    BonusCompleted = 5,
    Settings = 6,
    // Not a panel but a request, which ShowPanel turns into the type shown before.
    Previous = 7
};
enum class InputSystem { Default = 0, Inverse = 1 };

// An override of Show should call the base version, which keeps shown() and the canvas group in
// step.
class UiPanelBase : public engine::Component {
    PA_TYPE(UiPanelBase, engine::Component)
public:
    virtual void Show(bool show);
    virtual void Init() {}
    bool shown() const { return shown_; }

private:
    bool shown_ = false;
};

// Handles need just the names here; code that uses a panel's members includes its full definition.
class MainMenuUi;
class SearchingUi;
class BonusLoadingUi;
class GamePlayUi;
class LevelCompletedUi;
class BonusFinishUi;
class SettingsPanel;

class UiManager : public engine::Component {
    PA_TYPE(UiManager, engine::Component)
public:
    static engine::Handle<UiManager> Instance;
    engine::Handle<engine::Camera> uiCamera;
    engine::Handle<MainMenuUi> mainMenuUi;
    engine::Handle<SearchingUi> searchingUi;
    engine::Handle<BonusLoadingUi> bonusLoadingUi;
    engine::Handle<GamePlayUi> gamePlayUi;
    engine::Handle<LevelCompletedUi> levelCompletedUi;
    engine::Handle<BonusFinishUi> bonusCompletedUi;
    engine::Handle<SettingsPanel> settingsPanel;
    // Not part of _uiPanels, so ShowPanel does not touch it.
    engine::Handle<engine::GameObject> rateUsPanel;
    std::string storeAddress = "market://details?id=";
    std::string applicationId = "com.pocketarcade.collection";
    InputSystem currentInputSystem = InputSystem::Default;

    void ShowPanel(UiPanelType type);
    // The number is not checked: 7 acts as Previous, and one outside 0 to 7 matches no panel and
    // hides them all.
    void ShowPanelInt(int type) { ShowPanel(static_cast<UiPanelType>(type)); }
    void ShowPrevious() { ShowPanel(UiPanelType::Previous); }
    void Initialize();
    void GoToStorePage();
    void HideHoldHint();
    UiPanelType currentPanel() const { return _currentPanelType; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameFinished(const Level& level, int rank);
    std::vector<engine::Handle<UiPanelBase>> _uiPanels;
    UiPanelType _previousPanelType = UiPanelType::MainPanel;
    UiPanelType _currentPanelType = UiPanelType::MainPanel;
    // Returned when the season listener is added and needed by OnDestroy to remove it.
    int finishToken_ = 0;
};

}  // namespace race
