/*
 * Prepares the stored settings and level progress in Awake, then in Start dresses the table,
 * restores the saved game and hides the screens before showing the loading one. After that, Update
 * watches the keys and counts towards the interstitial flag. m_GameMode and progress.CurrentLevel
 * together say what is being played: LoadDataGame sets them from a save, the home screen sets them
 * for classic, and ArcadeLevelForSave turns them back into the number a save holds. Linked
 * controllers are checked before use, so a scene may leave some out.
 */
#include "games/solitaire/solute_scene_manager.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/prefs/prefs.h"
#include "games/solitaire/loading_controller.h"
#include "games/solitaire/main_setting_controller.h"
#include "games/solitaire/map_controller.h"
#include "games/solitaire/picker_controllers.h"
#include "games/solitaire/play_game_controller.h"
#include "games/solitaire/pop_up_rate_controller.h"
#include "games/solitaire/screen_group.h"
#include "games/solitaire/solitaire_prefs.h"
#include "games/solitaire/solute_home_controller.h"
#include "games/solitaire/table_view.h"

namespace solitaire {

PA_DEFINE_TYPE(SoluteSceneManager, "solitaire.SoluteSceneManager", "solitaire.SoluteSceneManager") {
    b.Field("HomeController", &SoluteSceneManager::HomeController);
    b.Field("MainSettingController", &SoluteSceneManager::m_MainSettingController);
    b.Field("CardPackController", &SoluteSceneManager::m_CardPackController);
    b.Field("LoadingController", &SoluteSceneManager::m_LoadingController);
    b.Field("PlayGameController", &SoluteSceneManager::m_PlayGameController);
    b.Field("BackGroundController", &SoluteSceneManager::m_BackGroundController);
    b.Field("CardFaceController", &SoluteSceneManager::m_CardFaceController);
    b.Field("MapController", &SoluteSceneManager::m_MapController);
    b.Field("PopUpRateController", &SoluteSceneManager::m_PopUpRateController);
    b.Field("MapNumber", &SoluteSceneManager::MapNumber);
    b.Field("LevelPerMap", &SoluteSceneManager::LevelPerMap);
    b.Field("NumberLevelShowPopUp", &SoluteSceneManager::NumberLevelShowPopUp);
    b.Field("MoreGameURL", &SoluteSceneManager::MoreGameURL);
    b.Field("RateURL", &SoluteSceneManager::RateURL);
    b.Field("TimeShowInterstitial", &SoluteSceneManager::TimeShowInterstitial);
    b.Method("OnButtonBackNativeClick", &SoluteSceneManager::OnButtonBackNativeClick);
    b.Order(-50);
}

void SoluteSceneManager::Awake() {
    instance = engine::Handle<SoluteSceneManager>(this);
    // Rebuilt here because MapNumber and LevelPerMap may have been changed from their defaults by
    // the scene.
    progress = LevelProgress(MapNumber, LevelPerMap);
    // Must run before LoadUserData, since on a first start it creates the level data that is then
    // loaded.
    InitSolitairePrefs(MapNumber, LevelPerMap);
    progress.LoadUserData();
    // No level is chosen until a save is resumed or the player picks one.
    progress.CurrentLevel = -1;
}

void SoluteSceneManager::OnDestroy() {
    // Leaves the handle alone if another manager has already replaced this one.
    if (instance.Get() == this) instance = nullptr;
}

void SoluteSceneManager::Start() {
    if (Table* table = Table::Instance()) {
        table->ChangeCardBack(GetCardBack());
        table->ChangeCardFace(GetCardFace());
    }
    LoadDataGame();
    // Comes after LoadDataGame, which may have selected the level.
    if (auto* play = m_PlayGameController.Get()) play->LoadLevelText();
    if (auto* s = HomeController.Get()) s->HideHome();
    if (auto* s = m_MainSettingController.Get()) s->HideMainSetting();
    if (auto* s = m_CardPackController.Get()) s->Hide();
    if (auto* s = m_BackGroundController.Get()) s->Hide();
    if (auto* s = m_CardFaceController.Get()) s->Hide();
    if (auto* s = m_PlayGameController.Get()) s->HidePlayGame();
    if (auto* s = m_MapController.Get()) s->HideMap();
    if (auto* s = m_PopUpRateController.Get()) s->HidePopUpRate();
    // Shown last, once the other screens are out of the way.
    if (auto* s = m_LoadingController.Get()) s->ShowLoading();
}

void SoluteSceneManager::LoadDataGame() {
    Table* table = Table::Instance();
    if (!table) return;
    // The level count goes along with the request, as a save can name an arcade level.
    const ResumeResult r = table->ResumeSaved(progress.LevelCount());
    // The draw mode comes from the setting, not from the save, and is applied whether or not a
    // game was resumed.
    table->SetModeDraw(GetDrawMode());
    if (auto* play = m_PlayGameController.Get()) play->ActiveUI(r.resumed);
    // With nothing resumed m_GameMode keeps its value, None at start, so the classic button deals
    // a new game.
    if (!r.resumed) return;
    // Level 0 is a real arcade level, so the test is for 0 or more; a classic save carries -1.
    if (r.arcadeLevel >= 0) {
        m_GameMode = GameMode::Arcade;
        progress.SelectLevel(r.arcadeLevel);
    } else {
        m_GameMode = GameMode::Classis;
        progress.CurrentLevel = -1;
    }
}

// The mode decides, not CurrentLevel alone: a level number left over outside arcade is still saved
// as -1.
int SoluteSceneManager::ArcadeLevelForSave() const {
    return m_GameMode == GameMode::Arcade ? progress.CurrentLevel : -1;
}

void SoluteSceneManager::Update() {
    const auto& input = engine::World::Current().input();
    // The device's back key is read as Escape.
    if (input.GetKeyDown(engine::KeyCode::Escape)) OnButtonBackNativeClick();
    // In debug builds the C key opens the lose screen without losing a game.
    if (engine::Application::IsDebugBuild() && input.GetKeyDown(engine::KeyCode::C)) {
        if (auto* play = m_PlayGameController.Get()) play->ShowLose();
    }
    // Frame times add up only while the flag is down. At the default of 90 it goes up after about
    // 90 seconds, and the count restarts from zero for the next time the flag is cleared.
    if (!isShowInterstitial) {
        _preTimeShowAds += engine::World::Current().time().deltaTime;
        if (_preTimeShowAds >= TimeShowInterstitial) {
            _preTimeShowAds = 0;
            isShowInterstitial = true;
        }
    }
}

void SoluteSceneManager::OnApplicationPause(bool paused) {
    // Coming back from a pause raises the flag at once, however far the count has got.
    if (!paused) isShowInterstitial = true;
}

int SoluteSceneManager::GetCardBack() const { return engine::Prefs::GetInt(kCardBackKey, 0); }
int SoluteSceneManager::GetCardFace() const { return engine::Prefs::GetInt(kCardFaceKey, 0); }
int SoluteSceneManager::GetBackGround() const { return engine::Prefs::GetInt(kBackGroundKey, 0); }
int SoluteSceneManager::GetGameMode() const { return engine::Prefs::GetInt(kGameModeKey, 1); }

namespace {
// Skips the write when nothing changes. An absent key reads as its default, so setting that
// default leaves the key absent: GAME_MODE 1 on an empty store writes nothing.
void SetIfDifferent(const char* key, int value, int current) {
    if (value != current) engine::Prefs::SetInt(key, value);
}
}  // namespace

void SoluteSceneManager::SetCardBack(int v) { SetIfDifferent(kCardBackKey, v, GetCardBack()); }
void SoluteSceneManager::SetCardFace(int v) { SetIfDifferent(kCardFaceKey, v, GetCardFace()); }
void SoluteSceneManager::SetBackGround(int v) { SetIfDifferent(kBackGroundKey, v, GetBackGround()); }
void SoluteSceneManager::SetGameMode(int v) { SetIfDifferent(kGameModeKey, v, GetGameMode()); }

// Handles one screen per press, checking in a fixed order and returning at the first one that is
// shown. When none of them is, the press leaves the play screen for home.
void SoluteSceneManager::OnButtonBackNativeClick() {
    auto* home = HomeController.Get();
    auto* settings = m_MainSettingController.Get();
    auto* map = m_MapController.Get();
    // The rate popup sits over the win popup: the back key closes it alone,
    // as "Not now" does.
    if (auto* rate = m_PopUpRateController.Get(); rate && rate->IsShown()) {
        rate->OnButtonNotNowClick();
        return;
    }
    if (home && home->IsShown()) {
        engine::Application::Quit();
        return;
    }
    if (map && map->IsShown()) {
        map->HideMap();
        // Home gets back the value it was last shown with, so a trip to the map does not change
        // it.
        if (home) home->ShowHome(home->isPlayGame);
        return;
    }
    auto* pack = m_CardPackController.Get();
    auto* face = m_CardFaceController.Get();
    auto* bg = m_BackGroundController.Get();
    // The three pickers are treated as one: if any is open all are hidden, and settings returns
    // with the IsPlayGame value it already had.
    if ((pack && pack->IsShown()) || (face && face->IsShown()) || (bg && bg->IsShown())) {
        if (pack) pack->Hide();
        if (face) face->Hide();
        if (bg) bg->Hide();
        if (settings) settings->ShowMainSetting(settings->IsPlayGame);
        return;
    }
    if (settings && settings->IsShown()) {
        // Settings decides for itself where its back button leads.
        settings->OnBackClick();
        return;
    }
    // Reached when no screen checked above is shown. The play screen is hidden, but the game on
    // the table and m_GameMode are left alone, so a classic game can be continued from home.
    if (auto* play = m_PlayGameController.Get()) play->HidePlayGame();
    if (home) home->ShowHome(true);
}

}  // namespace solitaire
