/*
 * Ties the race together at the top level: it prepares levels and settings, owns the gold count
 * and carries out the button chosen on the results screen. InitGame reads the configuration,
 * builds the level catalogue, connects the season logic to gameplay and then raises
 * OnGameInitialized. After a race, SetUserActionOnFinish starts the chosen follow-up at once and
 * leaves the action for Update, which passes it to SeasonManager and clears it. Other objects can
 * hook into the frame through the events raised in Update, FixedUpdate and LateUpdate.
 */
#include "games/race/game_manager.h"

#include "engine/analytics/analytics.h"
#include "engine/core/scene_library.h"
#include "engine/core/resources.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics3d/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "games/race/ai_controller.h"
#include "games/race/basic_coroutine_handler.h"
#include "games/race/bonus_level.h"
#include "games/race/tool_scripts.h"
#include "games/race/fps_calculator.h"
#include "games/race/gameplay_manager.h"
#include "games/race/level_manager.h"
#include "games/race/season_manager.h"
#include "games/race/store_manager.h"
#include "games/race/tuning.h"
#include "games/race/ui_manager.h"
#include "services/ads/ads_all.h"
#include "services/hub/main_all.h"
#include "services/rate/my_rate.h"

namespace race {

engine::Handle<GameManager> GameManager::Instance;
engine::Event<> GameManager::OnGameInitialized;
engine::Event<int> GameManager::GoldCountChanged;

PA_DEFINE_TYPE(GameManager, "GameManager", "race.GameManager") {
    b.Field("levelData", &GameManager::levelData);
    b.Field("devMode", &GameManager::devMode);
    b.Field("lightSource", &GameManager::lightSource);
    b.Field("lightSourceForBonus", &GameManager::lightSourceForBonus);
    b.Field("NativeAds", &GameManager::NativeAds);
    b.Method("VideoReWard", &GameManager::VideoReWard);
    b.Method("SetUserActionOnFinish", &GameManager::SetUserActionOnFinishInt);
}

void GameManager::Awake() {
    // A second manager destroys its object and returns before it takes over the instance or
    // registers any hooks.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::World& world = engine::World::Current();
    // Kept as the base for FixedUpdate, which overwrites the world's own value.
    _defaultFixedDeltaTime = world.time().fixedDeltaTime;
    isSetDynamicSettings = false;
    ShowWater = true;
    services::GameHooks::race().Register(this, this);
}

void GameManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
    services::GameHooks::race().Unregister(this);
}

void GameManager::Update() {
    onUpdate.Raise();
    // The season logic waits for the results action; it is read on the
    // first frame after the button.
    if (userActionOnFinish != UserActionOnFinish::Nothing) {
        const UserActionOnFinish action = userActionOnFinish;
        // The leave flag has to be passed on before the clearing call below, which sets it back to
        // true.
        SeasonManager::Instance().ProcessUserAction(action, actionLeavesResults_);
        SetUserActionOnFinish(UserActionOnFinish::Nothing);
    }
}

void GameManager::FixedUpdate() {
    engine::World& world = engine::World::Current();
    // Scales from the step saved in Awake, not from the current one, or the factor would be
    // applied again on each step. At a time scale of 0.5 a base of 0.02 gives 0.01.
    world.SetFixedDeltaTime(world.time().timeScale * _defaultFixedDeltaTime);
    onFixedUpdate.Raise();
}

void GameManager::LateUpdate() { onLateUpdate.Raise(); }

// Setting the same value does nothing. A new value is stored before the event goes out, so a
// handler that reads the preference sees the new count.
void GameManager::SetGoldCount(int value) {
    if (value == _goldCount) return;
    _goldCount = value;
    engine::Prefs::SetInt(PlayerPrefKeys::GoldCount, value);
    GoldCountChanged.Raise(value);
}

std::string GameManager::Nickname() const { return engine::Prefs::GetString(PlayerPrefKeys::Nickname, "You"); }

void GameManager::SetNickname(const std::string& value) {
    // An empty name is stored as the default, so Nickname does not return an empty string after
    // this.
    engine::Prefs::SetString(PlayerPrefKeys::Nickname, value.empty() ? "You" : value);
}

// 0 until SetDynamicSettings has judged a frame rate, then 1 for good enough or 2 for too low.
int GameManager::IsFPSCalculated() { return engine::Prefs::GetInt(PlayerPrefKeys::FPSCalculated, 0); }

// Needs the configuration values in place, and adds its event handlers each time it runs, so it
// belongs once after a load. Empty configuration strings are replaced first because the parsing
// below relies on them.
void GameManager::InitGame() {
    if (FirebaseController::LevelWinPoints.empty()) FirebaseController::LevelWinPoints = "3,10000";
    // Table and order list are replaced together, so the built-in order is not combined with a
    // foreign table.
    if (FirebaseController::LevelInfo.empty()) {
        FirebaseController::LevelInfo = FirebaseController::kBuiltInLevelInfo;
        FirebaseController::LevelList = FirebaseController::kBuiltInLevelList;
    }
    GamePlayManager::GlobalSpeedMultiplier = FirebaseController::GlobalSpeedMultiplier;
    AIController::DefaultAiMistakeRate = FirebaseController::DefaultAiMistakeRate;
    AIController::MinAiMistakeRate = FirebaseController::MinAiMistakeRate;

    const FirebaseLevels table = ParseLevelInfo(FirebaseController::LevelInfo);
    std::vector<Level> generated;
    if (levelData) generated = levelData->GeneratedLevels();
    const std::vector<int> order = ParseIdList(FirebaseController::LevelList, "LevelList parse error: ");
    // The catalogue is built first; the completed levels and the exclusions are then applied to
    // it.
    catalogue.Build(generated, table, order, FirebaseController::StartFromRandomLevels);
    LevelWinPoints = ParseIdList(FirebaseController::LevelWinPoints, "Level win point error: ");
    catalogue.LoadCompleted(engine::Prefs::GetString(PlayerPrefKeys::CompletedLevels, "-1"));
    if (FirebaseController::ExcludedLevelIds.empty()) FirebaseController::ExcludedLevelIds = "-1";
    catalogue.RemoveExcluded(FirebaseController::ExcludedLevelIds);

    // Applied only while the start value has not been taken and the configuration has delivered
    // one; the preference then records that it was used.
    if (!GamePlayManager::AiStartValueTaken() && FirebaseController::ValueTaken) {
        GamePlayManager::SetAiPower(FirebaseController::AIStartValue);
        engine::Prefs::SetInt(PlayerPrefKeys::AiStartValueTaken, 1);
    }

    SeasonManager& seasons = SeasonManager::Instance();
    // These callbacks look the manager up when called instead of capturing it, so they still work
    // after it is destroyed; the win count then falls back to 3 and 10000.
    seasons.winCountForSeason = [](int season) {
        GameManager* g = Instance.Get();
        return g ? g->GetWinCount(season) : race::GetWinCount({3, 10000}, season);
    };
    seasons.addCompletedLevel = [](int id) {
        if (GameManager* g = Instance.Get()) g->AddLevelToCompletedLevels(id);
    };
    if (GamePlayManager* gm = GamePlayManager::Instance.Get()) {
        gm->onLevelCompleted.Add([](const Level& level, int rank) {
            GamePlayManager* g = GamePlayManager::Instance.Get();
            if (GameManager* root = Instance.Get()) root->ClearStaleUserAction();
            SeasonManager::Instance().OnGameFinished(level, rank, g ? g->GetActivePlayerCount() : 1);
        });
        gm->onBonusLevelCompleted.Add([](int count) { SeasonManager::Instance().OnBonusLevelFinished(count); });
    }
    // Has to be added before the event is raised below, or the season logic would miss this load.
    OnGameInitialized.Add([] { SeasonManager::Instance().OnGameLoaded(); });

    if (UiManager* ui = UiManager::Instance.Get())
        ui->currentInputSystem = FirebaseController::IsReverseControl ? InputSystem::Inverse : InputSystem::Default;

    OnGameInitialized.Raise();

    // The held count starts at 0, so a stored 0 would raise nothing: the
    // gold displays are refreshed once whatever was stored.
    const int stored = engine::Prefs::GetInt(PlayerPrefKeys::GoldCount, 50);
    _goldCount = stored;
    engine::Prefs::SetInt(PlayerPrefKeys::GoldCount, stored);
    GoldCountChanged.Raise(stored);

    if (FpsCalculator* fps = FpsCalculator::instance.Get()) fps->StartFPSCalculator();
}

void GameManager::AddLevelToCompletedLevels(int levelId) {
    engine::Prefs::SetString(PlayerPrefKeys::CompletedLevels, catalogue.AddLevelToCompletedLevels(levelId));
}

// Loads the level that is current now, so callers show their panel or start the search after it.
// With no level available it warns and leaves the old one in place.
void GameManager::RebuildCurrentLevel() {
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    std::optional<Level> level = GetCurrentLevelData();
    if (!level) {
        engine::Log::Warning("There is no levels");
        return;
    }
    if (gm) gm->InitializeLevel(0, *level);
}

void GameManager::SetUserActionOnFinish(UserActionOnFinish action) {
    ++_indexActiveAds;
    // Clearing the action in Update also passes through here and raises the counter again, so a
    // call that finds 5 is followed by one that finds 6. Testing for 5 alone would let that
    // clearing call hide the object at once instead of after the delay.
    if ((_indexActiveAds == 5 || _indexActiveAds == 6) && services::MainAll::_isActiveNatice &&
        engine::Prefs::GetInt("COUT_TIMETOPLAYZZZ", 0) >= 2) {
        engine::StartTask(this, DisapleNativeAds());
    } else if (engine::GameObject* ads = NativeAds.Get()) {
        ads->SetActive(false);
    }
    userActionOnFinish = action;
    actionLeavesResults_ = true;
    services::AdsAll* ads = services::AdsAll::Instance.Get();
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    const std::string season = std::to_string(SeasonManager::CurrentSeason());
    switch (action) {
        case UserActionOnFinish::TryAgain:
            engine::Analytics::LogEvent("Nestrel", "TryAgain", season);
            // From the second stage on, with rewarded retries switched on, the replay has to be
            // earned: this call only shows the video, and VideoReWard rebuilds the level later.
            if (SeasonManager::CurrentStage() > 0 && FirebaseController::SeasonRewardedStatus) {
                _indexVideoReward = 0;
                // Only the video's reward replays; until it does, the results
                // screen stays and its wait stays pending.
                actionLeavesResults_ = false;
                if (ads) ads->ShowVideo();
                return;
            }
            if (ads) ads->ShowInterstitial();
            RebuildCurrentLevel();
            if (gm) gm->StartSearching(false);
            break;
        case UserActionOnFinish::Exit:
            if (ads) ads->ShowInterstitial();
            // Undoes the flag that PlayBonusAgain sets.
            SeasonManager::Instance().RestartBonusLevel = false;
            RebuildCurrentLevel();
            if (UiManager* ui = UiManager::Instance.Get()) ui->ShowPanel(UiPanelType::MainPanel);
            break;
        case UserActionOnFinish::NextLevel:
            if (ads) ads->ShowInterstitial();
            RebuildCurrentLevel();
            if (gm) gm->StartSearching(true);
            break;
        case UserActionOnFinish::CompleteSeason: {
            engine::Analytics::LogEvent("Nestrel", "CompleteSeason", season);
            services::MyRate* rate = services::MyRate::instance.Get();
            // The rating prompt takes the place of the interstitial from season 3 on, as long as a
            // rating service exists and reports 0. In season 2, or after a rating, the
            // interstitial is shown.
            if (SeasonManager::CurrentSeason() < 3 || !rate || rate->_isRate() != 0) {
                if (ads) ads->ShowInterstitial();
            } else {
                rate->Show();
            }
            RebuildCurrentLevel();
            if (UiManager* ui = UiManager::Instance.Get()) ui->ShowPanel(UiPanelType::MainPanel);
            break;
        }
        // Replays the bonus level without an interstitial and without the opponent search that the
        // other replays start.
        case UserActionOnFinish::PlayBonusAgain:
            SeasonManager::Instance().RestartBonusLevel = true;
            RebuildCurrentLevel();
            if (gm) gm->LoadBonusLevel();
            break;
        case UserActionOnFinish::Nothing:
            break;
    }
}

engine::Task GameManager::DisapleNativeAds() {
    co_await engine::Wait::Seconds(5);
    if (engine::GameObject* ads = NativeAds.Get()) ads->SetActive(false);
    // With the flag off, later actions take the branch that hides the object straight away.
    services::MainAll::_isActiveNatice = false;
    engine::Analytics::LogEvent("NativeAds", "Show", std::to_string(SeasonManager::CurrentSeason()));
}

// Finishes the retry that SetUserActionOnFinish left open, following the same path as a plain
// retry but without the interstitial.
void GameManager::VideoReWard() {
    engine::Log::Info("GameManager: video reward, level replay");
    // The replay leaves the results screen: the season's wait ends as for a
    // retry that costs nothing.
    SeasonManager::Instance().ProcessUserAction(UserActionOnFinish::TryAgain, true);
    RebuildCurrentLevel();
    if (GamePlayManager* gm = GamePlayManager::Instance.Get()) gm->StartSearching(false);
}

void GameManager::SetDynamicSettings(int value) {
    isSetDynamicSettings = true;
    // The limit itself still passes: with a minimum of 30, a value of 29 switches water and
    // shadows off, while 30 keeps the water and leaves the shadows as they are.
    if (value < FirebaseController::PerformanceMinFPS) {
        ShowWater = false;
        if (engine::Light* l = lightSource.Get()) l->shadows = engine::LightShadows::None;
        if (engine::Light* l = lightSourceForBonus.Get()) l->shadows = engine::LightShadows::None;
        engine::Prefs::SetInt(PlayerPrefKeys::FPSCalculated, 2);
        engine::Analytics::LogEvent("FPS", "FPSLOW", std::to_string(value));
    } else {
        ShowWater = true;
        engine::Analytics::LogEvent("FPS", "FPSOK", std::to_string(value));
        engine::Prefs::SetInt(PlayerPrefKeys::FPSCalculated, 1);
    }
}

void ResetRaceSingletons() {
    // In the order the race's singletons and events go, so nothing reached
    // from the hub's reset finds a race object that is gone.
    GameManager::OnGameInitialized.Clear();
    // The events are static and outlive the manager, so handlers left in them would run again
    // after the next InitGame adds its own.
    GameManager::GoldCountChanged.Clear();
    // Assigning null only drops the shared handles; the objects themselves are not destroyed here.
    GameManager::Instance = nullptr;
    BasicCoroutineHandler::Instance = nullptr;
    SeasonManager::Clear();
    UiManager::Instance = nullptr;
    StoreManager::Instance = nullptr;
    GamePlayManager::Instance = nullptr;
    LevelManager::Instance = nullptr;
    PlayerController::Instance = nullptr;
    LeaderBarManager::Instance = nullptr;
    FpsCalculator::instance = nullptr;
    TouchManager::Instance = nullptr;
    PositionFinder::instance = nullptr;
    ExplosionManager::Instance = nullptr;
}

}  // namespace race
