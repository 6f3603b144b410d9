/*
 * Connects the game scene's screens to the level flow. Most components find the WorldManager in
 * Start and listen to OnLevelEndEvent, whose bool tells a win from a loss; from there they block
 * the skip button, ask for a rating, show the victory screen or recolour graphics. Control returns
 * to the world at two points: a rewarded ad calls WinGame, and the victory screen calls
 * LoadNextScene. Lookups are checked for null, so a scene without a given service or manager loses
 * only that feature.
 */
#include "games/maze/screens.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "games/maze/data_manager.h"
#include "games/maze/game_config.h"
#include "games/maze/haptics.h"
#include "games/maze/player.h"
#include "games/maze/player_account.h"
#include "games/maze/theme_materials.h"
#include "games/maze/world_manager.h"
#include "services/ads/ads_all.h"
#include "services/rate/my_rate.h"
#include "services/settings/data_game.h"
#include "services/toast/my_tip_view.h"
#include "toolkit/extensions.h"

namespace maze {

PA_DEFINE_TYPE(UGameScreen, "UGameScreen", "maze.UGameScreen") {
    b.Field("skipButtonActivationDelay", &UGameScreen::skipButtonActivationDelay);
    b.Field("skipButton", &UGameScreen::skipButton);
    b.Field("root", &UGameScreen::root);
    b.Method("OnSkipButtonClick", &UGameScreen::OnSkipButtonClick);
    b.Method("ActivateSkipButton", &UGameScreen::ActivateSkipButton);
    b.Method("OnRewardedAdClosed", &UGameScreen::OnRewardedAdClosed);
}
PA_DEFINE_TYPE(URate, "URate", "maze.URate") {
    b.Field("_nativeAds", &URate::_nativeAds);
    b.Field("androidRatePopup", &URate::androidRatePopup);
    b.Field("androidReviewButton", &URate::androidReviewButton);
    b.Method("RateButtonClick", &URate::RateButtonClick);
    b.Method("DisplayAndroidRatePopup", &URate::DisplayAndroidRatePopup);
}
PA_DEFINE_TYPE(UVictory, "UVictory", "maze.UVictory") {
    b.Field("GoToNextLevelDelay", &UVictory::GoToNextLevelDelay);
    b.Field("DisplayUIDelay", &UVictory::DisplayUIDelay);
    b.Field("text", &UVictory::text);
    b.Field("restartButtonRoot", &UVictory::restartButtonRoot);
    b.Field("victoryText", &UVictory::victoryText);
    b.Field("deactivateOnVictory", &UVictory::deactivateOnVictory);
    b.Field("_nativeADs", &UVictory::_nativeADs);
    b.Method("NextLevel", &UVictory::NextLevel);
}
PA_DEFINE_TYPE(UTutorial, "UTutorial", "maze.UTutorial") { b.Field("tutorialRoot", &UTutorial::tutorialRoot); }
PA_DEFINE_TYPE(UCurrentLevel, "UCurrentLevel", "maze.UCurrentLevel") { b.Field("scoreText", &UCurrentLevel::scoreText); }
PA_DEFINE_TYPE(UColorizer, "UColorizer", "maze.UColorizer") {}
PA_DEFINE_TYPE(UHapticOnClick, "UHapticOnClick", "maze.UHapticOnClick") {}
PA_DEFINE_TYPE(UBackButtonHandler, "UBackButtonHandler", "maze.UBackButtonHandler") {
    b.Field("animatedPopups", &UBackButtonHandler::animatedPopups);
    b.Method("OnClick", &UBackButtonHandler::OnClick);
}
PA_DEFINE_TYPE(UStartupScreen, "UStartupScreen", "maze.UStartupScreen") {}

// Replaces the first "{0}" with the number: "Level {0} done" and 7 give "Level 7 done". A pattern
// without the mark comes back unchanged, and later marks are left as they are.
std::string FormatLevelText(const std::string& pattern, int number) {
    std::string out = pattern;
    size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(number));
    return out;
}

namespace {
// Gives null instead of asserting a world exists, so callers test one pointer. It is unrelated to
// engine::World.
WorldManager* World() { return WorldManager::HasInstance() ? WorldManager::GetInstance() : nullptr; }
}  // namespace

// ---- skip ----

void UGameScreen::Start() {
    // No editor here: the skip button is shown as the scene shows it.
    if (skipButton) skipButton->onClick.AddListener(this, &UGameScreen::OnSkipButtonClick);
    if (WorldManager* world = World()) world->OnLevelEndEvent.AddListener(this, &UGameScreen::OnGameWin);
}

void UGameScreen::ActivateSkipButton() {
    if (_canUseSkipButton && skipButton) skipButton->gameObject()->SetActive(true);
}

// Runs on a loss as well as a win, since the argument is ignored. It only blocks later activation
// and does not hide a button already shown.
void UGameScreen::OnGameWin(bool) { _canUseSkipButton = false; }

// Only starts the video; the level is not won here but in OnRewardedAdClosed, once the reward is
// confirmed.
void UGameScreen::OnSkipButtonClick() {
    services::AdsAll* ads = services::AdsAll::Instance.Get();
    if (ads && ads->CheckVideoAvailable())
        ads->ShowVideo();
    else
        services::MyTipView::ShowTips("No Video available!", 2);
}

void UGameScreen::OnRewardedAdClosed(bool shouldReward) {
    engine::Log::Info(std::string("UGameScreen:: OnRewardedAdClosed: ") + (shouldReward ? "True" : "False"));
    if (shouldReward) {
        if (WorldManager* world = World()) world->WinGame();
        // The flag is cleared here too, so the button cannot come back even if there was no world
        // to win.
        _canUseSkipButton = false;
    } else {
        // Without a reward the player gets the button back, unless the level has ended in the
        // meantime.
        ActivateSkipButton();
    }
}

// ---- rate ----

void URate::Start() {
    if (WorldManager* world = World()) world->OnLevelEndEvent.AddListener(this, &URate::OnLevelEndEvent);
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    if (GameConfig::HasInstance()) _gameConfig = GameConfig::GetInstance();
    if (androidReviewButton) androidReviewButton->onClick.AddListener(this, &URate::RateButtonClick);
}

void URate::OnLevelEndEvent(bool victory) {
    if (!victory) return;
    int index = _playerAccount->CurrentLevel->Value();
    float x = 0;
    services::MyRate* rate = services::MyRate::instance.Get();
    // The config may not have existed when Start ran, so it is looked up once more before use.
    if (!_gameConfig && GameConfig::HasInstance()) _gameConfig = GameConfig::GetInstance();
    // The order matters: the pointers are tested before use, and the rating service is asked only
    // on levels the config lists.
    if (_gameConfig && _gameConfig->IsRatePopupLevel(index) && rate && rate->_isCanShowRate()) {
        engine::Log::Info("Request review");
        rate->Show();
        x = 5000;
    }
    if (_nativeAds) {
        // Only x changes: 5000 shifts the ad object far to the side when a rating is requested,
        // and 0 puts it back at the next win without one. The object stays active throughout.
        engine::Vector3 p = _nativeAds->transform()->localPosition();
        _nativeAds->transform()->set_localPosition({x, p.y, p.z});
    }
}

void URate::RateButtonClick() {
    engine::Application::OpenURL(services::DataGame::StorePage());
    if (androidRatePopup) androidRatePopup->Display(false);
}

void URate::DisplayAndroidRatePopup() {
    if (androidRatePopup) androidRatePopup->Display(true);
}

// ---- victory ----

void UVictory::Start() {
    _worldManager = World();
    if (_worldManager) _worldManager->OnLevelEndEvent.AddListener(this, &UVictory::OnGameEndedEvent);
}

void UVictory::OnGameEndedEvent(bool victory) {
    engine::Log::Info(std::string("UVictory:: level end ") + (victory ? "True" : "False"));
    // A loss switches off this whole object, so none of the victory steps below are scheduled.
    if (!victory) {
        gameObject()->SetActive(false);
        return;
    }
    if (_nativeADs) _nativeADs->SetActive(true);
    for (auto& o : deactivateOnVictory)
        if (o) o->SetActive(false);
    toolkit::Extensions::Invoke(this, 0, [this] { EnableGoToNextLevel(); });
    ThemeDataPtr theme = DataManager::HasInstance() ? DataManager::GetInstance()->CurrentTheme() : nullptr;
    // A theme with a victory colour animation gets DisplayUIDelay before the texts appear; other
    // themes show them right away.
    if (theme && theme->VictoryColorAnimation)
        toolkit::Extensions::Invoke(this, DisplayUIDelay, [this] { DisplayVictory(); });
    else
        DisplayVictory();
}

void UVictory::DisplayVictory() {
    // The restart button waits for a delay of 1.5, while the level text below changes at once.
    toolkit::Extensions::Invoke(this, 1.5f, [this] {
        if (restartButtonRoot) restartButtonRoot->SetActive(true);
    });
    if (text && _worldManager) text->set_text(FormatLevelText(victoryText, _worldManager->LevelInfo().NumHuman));
    toolkit::Extensions::Invoke(this, GoToNextLevelDelay, [this] { EnableGoToNextLevel(); });
}

// Taps are ignored until _restartEnabled is set, so the screen cannot be skipped too early.
void UVictory::NextLevel() {
    if (_restartEnabled) OnRestartSceneButtonClick();
}

// The interstitial is requested before the scene change; with no ad service the next scene still
// loads.
void UVictory::OnRestartSceneButtonClick() {
    if (services::AdsAll* ads = services::AdsAll::Instance.Get()) ads->ShowInterstitial();
    if (_worldManager) _worldManager->LoadNextScene();
}

// ---- label, tutorial, colours ----

void UCurrentLevel::Start() {
    if (scoreText && World()) scoreText->set_text("Level " + std::to_string(World()->LevelInfo().NumHuman));
}

void UTutorial::Start() {
    WorldManager* world = World();
    bool tutorial = world && world->IsTutorialLevel();
    // Sets the state both ways, so the hint is also hidden on ordinary levels if the scene left it
    // on.
    if (tutorialRoot) tutorialRoot->SetActive(tutorial);
    if (!tutorial || !Player::HasInstance() || !Player::GetInstance()->controller) return;
    // The listener takes a copy of the handle rather than this component, and tests it because the
    // hint may be gone when a move starts. Hiding it again on later moves changes nothing.
    engine::Handle<engine::GameObject> root = tutorialRoot;
    Player::GetInstance()->controller->movementStartedEvent.AddListener([root] {
        if (root) root->SetActive(false);
    });
}

void UColorizer::Start() {
    _graphic = GetComponent<engine::Graphic>();
    if (ThemeMaterials::HasInstance()) _worldColorManager = ThemeMaterials::GetInstance();
    _worldManager = World();
    if (_worldManager) {
        // The first colouring waits for the game launch callback, while the level-end listener is
        // added now.
        _worldManager->FireOnGameLaunch([this] { Init(); }, engine::AnyHandle(this));
        _worldManager->OnLevelEndEvent.AddListener([this](bool) { Colorize(); });
    }
}

void UColorizer::Init() {
    _playerAccount = PlayerAccount::GetOrCreateInstance();
    // The token is kept so that OnDestroy can take the listener off again; the account's event may
    // outlive this component and would otherwise call into a destroyed object.
    darkModeToken_ = _playerAccount->IsDarkModeOn->OnValueChangedEvent.AddListener(this, &UColorizer::Colorize);
    Colorize();
}

// The choice depends on the win state and the theme, not on the dark mode flag, whose change
// merely triggers a new pass. The dark colour needs IsGameWin to be set already when the level-end
// event arrives.
void UColorizer::Colorize() {
    if (!_graphic || !_worldColorManager) return;
    ThemeDataPtr theme = DataManager::HasInstance() ? DataManager::GetInstance()->CurrentTheme() : nullptr;
    bool darkLook = _worldManager && _worldManager->IsGameWin && theme && theme->VictoryColorAnimation;
    _graphic->color = darkLook ? _worldColorManager->uiColorDark : _worldColorManager->uiColorLight;
}

void UColorizer::OnDestroy() {
    // Init may not have run before destruction, in which case there is no account and no token to
    // remove.
    if (_playerAccount && darkModeToken_) _playerAccount->IsDarkModeOn->OnValueChangedEvent.RemoveListener(darkModeToken_);
}

void UHapticOnClick::Awake() {
    _button = GetComponent<engine::Button>();
    if (!_button) {
        engine::Log::Error("Missing Button script on " + gameObject()->name());
        return;
    }
    // The listener captures nothing, so it does not depend on this component staying alive.
    _button->onClick.AddListener([] { HapticFeedbackHelper::DoLight(); });
}

void UBackButtonHandler::Update() { (void)engine::World::Current().input().GetKeyDown(engine::KeyCode::Escape); }

}  // namespace maze
