/*
 * Declares the race's screens as components whose handles point at scene objects. The full screens
 * derive from UiPanelBase and hook into it by overriding Init, Show or Awake, while
 * SearchingPlayer and LoadingPanel are plain engine components. Work that lasts beyond one call is
 * declared as an engine::Task, and the matchmaking and in-race screens also keep a TaskHandle for
 * theirs. Three screens hold a std::function with which outside code can be told that a search,
 * countdown or bonus load is over.
 */
#pragma once
// The race's screens: the main menu, the simulated matchmaking, the in-race
// screen with its countdown, the loading overlay, and the dormant bonus
// loading and bonus results screens.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/curve_json.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "games/race/ui_manager.h"

namespace engine {
// Handles to these types need only their names here, so the engine's UI headers stay out of this
// one. A source file that uses the objects behind the handles must include the full definitions.
class Text;
class Image;
class EventTrigger;
class Button;
class TextMesh;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace race {

class ActorControllerBase;
class ProgressBarScript;

class MainMenuUi : public UiPanelBase {
    PA_TYPE(MainMenuUi, UiPanelBase)
public:
    // Holds the game object and not a script component, despite the name; code that wants a
    // component has to look it up on the object.
    engine::Handle<engine::GameObject> progressBarScript;
    engine::Handle<engine::GameObject> bonusLevelTitle;
    engine::Handle<engine::EventTrigger> tapToStartTrigger;
    engine::Handle<engine::CanvasGroup> mainPanel;
    engine::Handle<engine::Button> openStoreButton;
    engine::Handle<engine::Button> closeStoreButton;
    engine::Handle<engine::Text> goldText;
    void Show(bool show) override;
    void Init() override;
    void OnDestroy() override;
    void OpenStore();
    void CloseStore();

private:
    void BonusCheck();
    void OnGold(int gold);
    bool initialised_ = false;
};

// One entry of SearchingUi::players, tying a name label to an actor. It is not a panel, so it has
// no Show or Init of its own.
class SearchingPlayer : public engine::Component {
    PA_TYPE(SearchingPlayer, engine::Component)
public:
    engine::Handle<engine::TextMesh> playerName;
    engine::Handle<ActorControllerBase> actor;
    void SetPlayer(const std::string& name);
    void ResetPlayer();
};

class SearchingUi : public UiPanelBase {
    PA_TYPE(SearchingUi, UiPanelBase)
public:
    engine::Handle<engine::Text> searchingText;
    engine::Handle<engine::Text> tipText;
    engine::Handle<engine::Image> loadingBar;
    engine::Handle<engine::GameObject> searchPlatform;
    std::vector<engine::Handle<SearchingPlayer>> players;
    std::vector<engine::Handle<engine::GameObject>> playerPlatforms;
    float spaceBetweenCharacters = 0.8f;
    std::vector<std::string> _tips;
    std::function<void()> _searchCompletedAction;

    // Only stores the callback, replacing an earlier one; it starts no task and shows nothing by
    // itself.
    void StartSearching(std::function<void()> onSearchCompleted) { _searchCompletedAction = std::move(onSearchCompleted); }
    void Show(bool show) override;
    void Init() override;

private:
    void LayoutSlots(int count);
    void SetBarWidth(float width);
    engine::Task Reveal();
    engine::Vector2 _loadingBarSizeDelta;
    engine::TaskHandle reveal_;
};

class GamePlayUi : public UiPanelBase {
    PA_TYPE(GamePlayUi, UiPanelBase)
public:
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::Text> currentLevelText;
    engine::Handle<engine::Text> nextLevelText;
    engine::Handle<engine::Image> levelBarImage;
    engine::Handle<engine::Image> countDownImage;
    std::vector<engine::SpritePtr> countDownSprites;  // only their number is used
    engine::Handle<engine::Text> holdToRunText;
    engine::Handle<engine::EventTrigger> moveButton;
    engine::Handle<engine::GameObject> leaderboardGo;
    // Empty until someone assigns it. Calling an empty std::function throws, so test it before the
    // call.
    std::function<void()> onCountDownCompleted;

    void Show(bool show) override;
    void Init() override;
    void HideHoldHint();

private:
    engine::Task CountDown();
    void UpdateBar();
    engine::TaskHandle countdown_;
    bool initialised_ = false;
};

class LoadingPanel : public engine::Component {
    PA_TYPE(LoadingPanel, engine::Component)
public:
    // Static, so one flag serves the whole program. It outlives each LoadingPanel, and a later
    // panel sees the value the earlier one left until it is set again.
    static inline bool IsLoadingFinished = false;
    engine::Handle<engine::Image> bgColor;
    engine::Handle<engine::Text> loadingText;
    engine::Handle<engine::Image> loadingBarImage;
    void Start() override;

private:
    engine::Task Run();
    engine::Handle<engine::CanvasGroup> _canvasGroup;
};

class BonusLoadingUi : public UiPanelBase {
    PA_TYPE(BonusLoadingUi, UiPanelBase)
public:
    engine::Handle<engine::RectTransform> loadingBar;
    float LoadingTime = 2;
    std::vector<engine::Handle<engine::Transform>> bonusLetters;
    // Two keys by default, from 0 at time 0 to 1 at time 1.
    engine::AnimationCurve bonusAnimCurve{{{0, 0}, {1, 1}}};
    engine::Handle<engine::Transform> levelText;
    float animationSpeed = 2;
    std::function<void()> onBonusLevelLoaded;
    void Awake() override;
    void Show(bool show) override;

private:
    engine::Task Bar();
    engine::Vector2 fullSize_;
};

class BonusFinishUi : public UiPanelBase {
    PA_TYPE(BonusFinishUi, UiPanelBase)
public:
    engine::Handle<engine::Text> goldCountText;
    engine::Handle<engine::Button> raceAgainButton;
    engine::Handle<engine::Button> exitButton;
    engine::Handle<engine::Text> actorCountText;
    engine::Handle<engine::Text> goldPerActorText;
    void Init() override;
    // The count comes in as an argument and the panel has no field for it, so a new count needs a
    // new call.
    void SetupPanel(int actorCount);
};

}  // namespace race
