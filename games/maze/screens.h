/*
 * Declares the game scene's screen components, which act on one another through handles and event
 * callbacks rather than by direct ownership. Game end reaches the skip, rate and victory screens
 * as a bool telling victory from defeat, and button presses come in through separate click
 * methods. Two kinds of state gate what a click may do: a skip flag that starts open and a restart
 * flag that starts closed.
 */
#pragma once
// The game scene's screens: skip by rewarded video, the rate prompt, the
// victory screen that leads to the next level, the level label, the
// tutorial hint, UI colours, haptic ticks and the back-key reader.
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "games/maze/popups.h"

namespace maze {

// Forward declarations are enough here because these types appear only as Handle arguments. A
// source file that calls their members needs the full headers.
class GameConfig;
class PlayerAccount;
class ThemeMaterials;
class WorldManager;

class UGameScreen : public engine::Component {
    PA_TYPE(UGameScreen, engine::Component)
  public:
    float skipButtonActivationDelay = 25;
    engine::Handle<engine::Button> skipButton;
    engine::Handle<engine::GameObject> root;

    void ActivateSkipButton();
    void OnSkipButtonClick();
    void OnGameWin(bool victory);
    // Closing the ad and earning the reward are separate facts, so the callback carries both: the
    // call itself and shouldReward.
    void OnRewardedAdClosed(bool shouldReward);
    bool CanUseSkipButton() const { return _canUseSkipButton; }
    void Start() override;

  private:
    bool _canUseSkipButton = true;
    bool _rvImpressionSent = false;
};

class URate : public engine::Component {
    PA_TYPE(URate, engine::Component)
  public:
    engine::Handle<engine::GameObject> _nativeAds;
    engine::Handle<UAnimatedPopup> androidRatePopup;
    engine::Handle<engine::Button> androidReviewButton;

    void OnLevelEndEvent(bool victory);
    void RateButtonClick();
    void DisplayAndroidRatePopup();
    void Start() override;

  private:
    engine::Handle<PlayerAccount> _playerAccount;
    engine::Handle<GameConfig> _gameConfig;
};

class UVictory : public engine::Component {
    PA_TYPE(UVictory, engine::Component)
  public:
    float GoToNextLevelDelay = 0.3f;
    float DisplayUIDelay = 1;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::GameObject> restartButtonRoot;
    // The {0} is the slot that FormatLevelText fills, so level 12 reads "Level 12 completed!". A
    // text without the slot would show no number.
    std::string victoryText = "Level {0} completed!";
    std::vector<engine::Handle<engine::GameObject>> deactivateOnVictory;
    engine::Handle<engine::GameObject> _nativeADs;

    void OnGameEndedEvent(bool victory);
    void DisplayVictory();
    // Opens the gate that RestartEnabled reports. Nothing declared here closes it again by itself,
    // and a new component starts with it closed.
    void EnableGoToNextLevel() { _restartEnabled = true; }
    void NextLevel();
    void OnRestartSceneButtonClick();
    bool RestartEnabled() const { return _restartEnabled; }
    void Start() override;

  private:
    engine::Handle<WorldManager> _worldManager;
    bool _restartEnabled = false;
};

class UTutorial : public engine::Component {
    PA_TYPE(UTutorial, engine::Component)
  public:
    engine::Handle<engine::GameObject> tutorialRoot;
    void Start() override;
};

class UCurrentLevel : public engine::Component {
    PA_TYPE(UCurrentLevel, engine::Component)
  public:
    engine::Handle<engine::Text> scoreText;
    void Start() override;
};

class UColorizer : public engine::Component {
    PA_TYPE(UColorizer, engine::Component)
  public:
    void Start() override;
    void OnDestroy() override;

  private:
    void Init();
    void Colorize();
    engine::Handle<engine::Graphic> _graphic;
    engine::Handle<WorldManager> _worldManager;
    engine::Handle<ThemeMaterials> _worldColorManager;
    engine::Handle<PlayerAccount> _playerAccount;
    // Identifies the dark mode subscription. Zero is the starting value, which TavrilGrid and
    // TileView treat as not subscribed.
    int darkModeToken_ = 0;
};

class UHapticOnClick : public engine::Component {
    PA_TYPE(UHapticOnClick, engine::Component)
  public:
    void Awake() override;

  private:
    engine::Handle<engine::Button> _button;
};

class UBackButtonHandler : public engine::Component {
    PA_TYPE(UBackButtonHandler, engine::Component)
  public:
    std::vector<engine::Handle<UAnimatedPopup>> animatedPopups;
    void Update() override;
    // Does nothing when called; the component's work is in Update.
    void OnClick() {}
};

// Adds no state or behaviour to Component and serves only as a distinct type.
class UStartupScreen : public engine::Component {
    PA_TYPE(UStartupScreen, engine::Component)
};

// Formats "{0}" in a text with a number.
std::string FormatLevelText(const std::string& pattern, int number);

}  // namespace maze
