#pragma once
// The boot component that waits briefly for attribution data, the developer
// test menu and its button, and the debug button that wins the level.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"

namespace maze {

class GameConfig;
class PlayerAccount;

class StartSceneManager : public engine::Component {
    PA_TYPE(StartSceneManager, engine::Component)
  public:
    std::string themeKey = "theme_id";
    std::vector<std::string> themeIdValues;
    float maxWaitTime = 1;
    engine::Handle<engine::GameObject> loadingObject;
    bool noInternet = false;
    bool SceneLoadOrdered = false;

    void StartGameScene();
    // The attribution SDK's data: a theme may be named under the key.
    void OnConversionDataSuccess(const std::map<std::string, std::string>& data);
    std::string GetGameThemeFromId(const std::string& id) const;
    std::string GetAdThemeFromId(const std::string& id) const;

    void Start() override;
    void OnDestroy() override;

    // The game scene's background load, held until the scene is ordered.
    const std::shared_ptr<engine::AsyncOperation>& loadSceneOperation() const { return _loadSceneOperation; }

  private:
    void GiveUpWaiting();
    engine::Handle<PlayerAccount> _playerAccount;
    std::shared_ptr<engine::AsyncOperation> _loadSceneOperation;
    bool _dataArrived = false;
    int attributionListener_ = 0;
};

class UTestMenu : public engine::Component {
    PA_TYPE(UTestMenu, engine::Component)
  public:
    std::string gameSceneName = "_GameScene";
    std::string vibroTestSceneName = "_VibroTestScene";
    std::string tapticNewTestSceneName = "Sample UI";
    engine::Handle<engine::Button> startGameButton;
    engine::Handle<engine::Button> buttonResetAll;
    engine::Handle<engine::Button> testVibroButton;
    engine::Handle<engine::Button> testTapticNew;
    engine::Handle<engine::InputField> targetLevelInputField;
    engine::Handle<engine::InputField> paintTileHapticPowerInputField;
    engine::Handle<engine::InputField> collisionHapticPowerInputField;
    engine::Handle<engine::Toggle> paintTileAnimation;

    void ShowValues();
    void ResetAll();
    void StartGame();
    void Start() override;

  private:
    engine::Handle<PlayerAccount> _playerAccount;
    engine::Handle<GameConfig> _gameConfig;
};

class UTestMenuButton : public engine::Component {
    PA_TYPE(UTestMenuButton, engine::Component)
  public:
    std::string testMenuSceneName = "_TestMenuScene";
    engine::Handle<engine::Button> button;
    void Start() override;
};

class UDebugNextLevel : public engine::Component {
    PA_TYPE(UDebugNextLevel, engine::Component)
  public:
    engine::Handle<engine::Button> button;
    void Start() override;
};

// Parses a whole decimal integer; none otherwise.
bool ParseWholeNumber(const std::string& text, int& out);

}  // namespace maze
