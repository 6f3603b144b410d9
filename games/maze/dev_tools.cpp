/*
 * Holds the boot step and the developer shortcuts. StartSceneManager preloads the game scene but
 * holds its activation until attribution data arrives, the wait runs out or an earlier launch has
 * already been through the wait; all three paths meet in StartGameScene, which acts once. The test
 * menu copies settings from the player account and game config into its fields and writes them
 * back when the game is started. The two debug buttons switch themselves off outside debug builds.
 */
#include "games/maze/dev_tools.h"

#include <charconv>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/attribution.h"
#include "games/maze/game_config.h"
#include "games/maze/player_account.h"
#include "games/maze/world_manager.h"
#include "toolkit/debug_helper.h"
#include "toolkit/extensions.h"

namespace maze {

PA_DEFINE_TYPE(StartSceneManager, "StartSceneManager", "maze.StartSceneManager") {
    b.Field("themeKey", &StartSceneManager::themeKey);
    b.Field("themeIdValues", &StartSceneManager::themeIdValues);
    b.Field("maxWaitTime", &StartSceneManager::maxWaitTime);
    b.Field("loadingObject", &StartSceneManager::loadingObject);
    b.Method("StartGameScene", &StartSceneManager::StartGameScene);
}
PA_DEFINE_TYPE(UTestMenu, "UTestMenu", "maze.UTestMenu") {
    b.Field("gameSceneName", &UTestMenu::gameSceneName);
    b.Field("vibroTestSceneName", &UTestMenu::vibroTestSceneName);
    b.Field("tapticNewTestSceneName", &UTestMenu::tapticNewTestSceneName);
    b.Field("startGameButton", &UTestMenu::startGameButton);
    b.Field("buttonResetAll", &UTestMenu::buttonResetAll);
    b.Field("testVibroButton", &UTestMenu::testVibroButton);
    b.Field("testTapticNew", &UTestMenu::testTapticNew);
    b.Field("targetLevelInputField", &UTestMenu::targetLevelInputField);
    b.Field("paintTileHapticPowerInputField", &UTestMenu::paintTileHapticPowerInputField);
    b.Field("collisionHapticPowerInputField", &UTestMenu::collisionHapticPowerInputField);
    b.Field("paintTileAnimation", &UTestMenu::paintTileAnimation);
    b.Method("StartGame", &UTestMenu::StartGame);
    b.Method("ResetAll", &UTestMenu::ResetAll);
}
PA_DEFINE_TYPE(UTestMenuButton, "UTestMenuButton", "maze.UTestMenuButton") {
    b.Field("testMenuSceneName", &UTestMenuButton::testMenuSceneName);
    b.Field("button", &UTestMenuButton::button);
}
PA_DEFINE_TYPE(UDebugNextLevel, "UDebugNextLevel", "maze.UDebugNextLevel") { b.Field("button", &UDebugNextLevel::button); }

// Leaves out untouched on failure, so callers can keep their old value. "12a" fails because
// parsing stops before the end; a leading space or plus sign and a number too large for int fail
// too.
bool ParseWholeNumber(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    int value = 0;
    auto [at, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || at != end || text.empty()) return false;
    out = value;
    return true;
}

// ---- boot ----

void StartSceneManager::Start() {
    // The account and the load operation must be set before the listener is added: data that is
    // already there arrives inside AddListener and goes straight on to StartGameScene, which uses
    // both.
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    engine::World::Current().KeepAcrossScenes(gameObject()->root());
    _loadSceneOperation = engine::LoadSceneAsync("_GameScene");
    // Lets the scene load in the background without appearing until StartGameScene allows it.
    if (_loadSceneOperation) _loadSceneOperation->allowSceneActivation = false;
    // The attribution service's data, whenever it arrives (at once when it
    // already has); a failure leaves the wait to run out.
    engine::Handle<StartSceneManager> self = this;
    attributionListener_ = engine::Attribution::AddListener(
        [self](const engine::Attribution::ConversionData* data, const std::string&) {
            if (self && data) self->OnConversionDataSuccess(*data);
        });
    // The flag is saved by StartGameScene, so once a launch has got that far, later ones skip the
    // wait.
    if (_playerAccount->AppsflyerWaitLaunchPerformed->Value()) {
        if (loadingObject) loadingObject->SetActive(false);
        StartGameScene();
        return;
    }
    if (SceneLoadOrdered) return;  // the data was already there
    if (loadingObject) loadingObject->SetActive(true);
    toolkit::Extensions::Invoke(this, maxWaitTime, [this] { GiveUpWaiting(); });
}

// Zero stands for no listener, so nothing is removed if Start never ran.
void StartSceneManager::OnDestroy() {
    if (attributionListener_) engine::Attribution::RemoveListener(attributionListener_);
    attributionListener_ = 0;
}

// The timer is not cancelled when data arrives, so it has to check on firing whether it is still
// needed.
void StartSceneManager::GiveUpWaiting() {
    if (!_dataArrived) StartGameScene();
}

void StartSceneManager::StartGameScene() {
    // Data, timeout and a direct call can all end up here; the first one orders the scene and the
    // rest are ignored.
    if (SceneLoadOrdered) return;
    SceneLoadOrdered = true;
    if (_playerAccount) _playerAccount->AppsflyerWaitLaunchPerformed->SetValue(true);
    if (_loadSceneOperation) _loadSceneOperation->allowSceneActivation = true;
}

void StartSceneManager::OnConversionDataSuccess(const std::map<std::string, std::string>& data) {
    // Data that comes after the timeout is dropped, as the scene has already been ordered.
    if (SceneLoadOrdered) return;
    _dataArrived = true;
    (void)data.count(themeKey);  // looked up; the value is not used
    StartGameScene();
}

// The loop does not stop at a match, so the last listed value found in the id wins: with values
// "a_" and "b_", the id "a_b_" gives "b_". An id with no match gives the preset text.
std::string StartSceneManager::GetGameThemeFromId(const std::string& id) const {
    std::string theme = "VOLTRISK_";
    for (const std::string& v : themeIdValues)
        if (id.find(v) != std::string::npos) theme = v;
    return theme;
}

// Scans like GetGameThemeFromId, with the last match winning, but an id with no match is returned
// unchanged.
std::string StartSceneManager::GetAdThemeFromId(const std::string& id) const {
    std::string theme = id;
    for (const std::string& v : themeIdValues)
        if (id.find(v) != std::string::npos) theme = v;
    return theme;
}

// ---- test menu ----

void UTestMenu::Start() {
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    if (GameConfig::HasInstance()) _gameConfig = GameConfig::GetInstance();
    if (buttonResetAll) buttonResetAll->onClick.AddListener(this, &UTestMenu::ResetAll);
    if (startGameButton) startGameButton->onClick.AddListener(this, &UTestMenu::StartGame);
    // The listeners hold copies of the scene names, so they do not depend on the menu itself;
    // changing the fields after Start has no effect on them.
    std::string vibro = vibroTestSceneName, taptic = tapticNewTestSceneName;
    if (testVibroButton) testVibroButton->onClick.AddListener([vibro] { engine::World::Current().LoadScene(vibro); });
    if (testTapticNew) testTapticNew->onClick.AddListener([taptic] { engine::World::Current().LoadScene(taptic); });
    ShowValues();
}

void UTestMenu::ShowValues() {
    // Levels are stored from 0 and shown from 1. The text is set without notifying, so filling in
    // the field does not count as an edit.
    if (targetLevelInputField) targetLevelInputField->SetTextWithoutNotify(std::to_string(_playerAccount->CurrentLevel->Value() + 1));
    // Without a config only the level can be shown; the other controls keep what they had.
    if (!_gameConfig) return;
    if (paintTileAnimation) paintTileAnimation->set_isOn(_gameConfig->PaintTileAnimationEnabled);
    if (paintTileHapticPowerInputField)
        paintTileHapticPowerInputField->SetTextWithoutNotify(std::to_string(_gameConfig->PaintTileHapticPower));
    if (collisionHapticPowerInputField)
        collisionHapticPowerInputField->SetTextWithoutNotify(std::to_string(_gameConfig->CollisionHapticPower));
}

void UTestMenu::ResetAll() {
    _playerAccount->Reset();
    // The fields still show the old values after a reset, and StartGame would write them back, so
    // they are filled again.
    ShowValues();
}

// A field that is not a number keeps the value it stood for.
void UTestMenu::StartGame() {
    engine::World::Current().LoadScene(gameSceneName);
    int value = 0;
    // Undoes the +1 of ShowValues: typing 5 stores 4. Typing 0 or a negative number is held at 0,
    // the first level.
    if (targetLevelInputField && ParseWholeNumber(targetLevelInputField->text(), value))
        _playerAccount->CurrentLevel->SetValue(std::max(0, value - 1));
    else if (targetLevelInputField)
        engine::Log::Error("Test menu: the level is not a number: " + targetLevelInputField->text());
    if (!_gameConfig) return;
    if (paintTileAnimation) _gameConfig->PaintTileAnimationEnabled = paintTileAnimation->isOn();
    // Unlike the level, a haptic field that does not parse is skipped without a log line. The
    // shared value variable is harmless here because it is read only after a successful parse.
    if (paintTileHapticPowerInputField && ParseWholeNumber(paintTileHapticPowerInputField->text(), value))
        _gameConfig->PaintTileHapticPower = value;
    if (collisionHapticPowerInputField && ParseWholeNumber(collisionHapticPowerInputField->text(), value))
        _gameConfig->CollisionHapticPower = value;
}

void UTestMenuButton::Start() {
    // Outside debug builds the object is hidden and no listener is added, so the button cannot
    // lead to the test scene.
    if (!toolkit::DebugHelper::isDebugBuild()) {
        gameObject()->SetActive(false);
        return;
    }
    std::string scene = testMenuSceneName;
    if (button) button->onClick.AddListener([scene] { engine::World::Current().LoadScene(scene); });
}

void UDebugNextLevel::Start() {
    if (!engine::Application::IsDebugBuild()) {
        gameObject()->SetActive(false);
        return;
    }
    if (button)
        button->onClick.AddListener([] {
            // The manager is looked up on each click, not at Start, so the button follows
            // whichever one exists then and does nothing without one.
            if (WorldManager::HasInstance()) WorldManager::GetInstance()->WinGame();
        });
}

}  // namespace maze
