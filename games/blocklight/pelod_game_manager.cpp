/*
 * Carries the game from start-up to the end of a level: it binds the shared data assets, builds
 * the level catalogue, opens the menu, makes and tears down level objects, and opens the revive
 * and end popups. The assets bound in Awake are what OnGameReady reads to fill the catalogue, and
 * StartLevel does nothing but log an error while that catalogue is empty. Much of the code turns
 * on currentLevel: StartLevel sets it, CleanupScene clears it, and the revive, last-block and save
 * checks test it. Queued saves wait for a quiet moment, while a pause or loss of focus saves at
 * once.
 */
#include "games/blocklight/pelod_game_manager.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/cinemachine_controller.h"
#include "games/blocklight/effects.h"
#include "games/blocklight/boosters.h"
#include "games/blocklight/explode_parts_controller.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/localization.h"
#include "games/blocklight/pelod_game_settings.h"
#include "games/blocklight/pelodu_sound_manager.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/resources.h"
#include "games/blocklight/singletons.h"
#include "games/blocklight/skins.h"
#include "games/blocklight/sprite_assets.h"
#include "games/blocklight/ui_booster_popups.h"
#include "games/blocklight/ui_game.h"
#include "games/blocklight/ui_game_ended.h"
#include "games/blocklight/win_condition_checker.h"

namespace blocklight {

PA_DEFINE_TYPE(PelodGameManager, "PelodGameManager", "blocklight.PelodGameManager") {
    b.Field("currentLevelIndex", &PelodGameManager::currentLevelIndex);
    b.Field("isReplay", &PelodGameManager::isReplay);
    b.Method("RevivePlayer", &PelodGameManager::RevivePlayer);
    b.Method("StartSelectedLevel", &PelodGameManager::StartSelectedLevel);
    b.Method("StartLevel", &PelodGameManager::StartLevel);
    b.Method("CleanupScene", &PelodGameManager::CleanupScene);
    b.Method("OpenRevive", &PelodGameManager::OpenRevive);
    b.Method("OpenGameEnded", &PelodGameManager::OpenGameEnded);
    b.Method("TogglePause", &PelodGameManager::TogglePause);
}

PelodGameManager* PelodGameManager::Existing() { return Singleton<PelodGameManager>::instance.Get(); }

void PelodGameManager::Awake() {
    // A manager refused as the singleton stops here: it registers no hooks and binds no assets.
    if (!Singleton<PelodGameManager>::Register(this)) return;
    services::GameHooks::blocklight().Register(this, this);
    IsApplicationQuitting = false;
    BindAssets();
    if (CanvasController* canvas = Singleton<CanvasController>::Find())
        if (canvas->loadingView) canvas->loadingView->SetActive(true);
}

void PelodGameManager::BindAssets() {
    SingletonAsset<PelodGameSettings>::Bind("PelodGameSettings");
    SingletonAsset<TemplateAssets>::Bind("TemplateAssets");
    SingletonAsset<SpriteAssets>::Bind("SpriteAssets");
    SingletonAsset<Localization>::Bind("Localization");
    SingletonAsset<GameLevelAssets>::Bind("GameLevelAssets");
    SingletonAsset<SkinsData>::Bind("Data/SkinsData");
    SingletonAsset<BoostersConfiguration>::Bind("BoostersConfiguration");
}

// Mirrors BindAssets type by type. An asset added there needs its line here, or its binding
// outlives the manager.
void PelodGameManager::UnbindAssets() {
    SingletonAsset<PelodGameSettings>::Unbind();
    SingletonAsset<TemplateAssets>::Unbind();
    SingletonAsset<SpriteAssets>::Unbind();
    SingletonAsset<Localization>::Unbind();
    SingletonAsset<GameLevelAssets>::Unbind();
    SingletonAsset<SkinsData>::Unbind();
    SingletonAsset<BoostersConfiguration>::Unbind();
}

void PelodGameManager::OnDestroy() {
    // Asked before Unregister gives up the slot. A refused duplicate that is destroyed fails this
    // test, so the assets of the manager in use stay bound.
    if (Singleton<PelodGameManager>::instance.Get() == this) UnbindAssets();
    Singleton<PelodGameManager>::Unregister(this);
    services::GameHooks::blocklight().Unregister(this);
}

void PelodGameManager::Start() { OnGameReady(); }

void PelodGameManager::RefreshAllLevels() {
    GameLevelAssets::LevelsFolder = GameLevelAssets::LevelsFolderDefault;
    // The authored order comes from the "GameLevelAssets" data asset; without
    // it the levels follow in folder order.
    catalogue_.allLevels = SingletonAsset<GameLevelAssets>::Instance().allLevels;
    catalogue_.UpdateAllLevels(LoadAllTexts(GameLevelAssets::LevelsFolder));
    // PlayerData holds its own copy of the count, so it has to be set again whenever the catalogue
    // is rebuilt.
    PlayerData::levelCount = catalogue_.Count();
}

void PelodGameManager::OnGameReady() {
    CanvasController* canvas = CanvasController::Instance();
    if (canvas->loadingView) canvas->loadingView->SetActive(false);
    // The loading view is hidden on every call; what follows runs once.
    if (didLoadGame) return;
    didLoadGame = true;
    RefreshAllLevels();
    // A count left above zero would hold back the queued save in LateUpdatePopUpCheck.
    CanvasController::SetAnimationCount(0);
    engine::World& world = engine::World::Current();
    // A level already placed in the world is finished and played directly, so neither the menu nor
    // its music is started.
    if (auto* placed = dynamic_cast<GameLevel*>(world.FindObjectOfType(GameLevel::StaticType()))) {
        currentLevel = placed;
        placed->LoadPlayer();
        placed->FinalizeStartLevel();
        return;
    }
    PeloduSoundManager::PlayMusic("BGMusic");
    CanvasController::Open(CanvasController::Panels::Menu);
}

void PelodGameManager::StartLevel(int levelIdx) {
    // An empty catalogue has no index to clamp to. Leaving before CleanupScene keeps a running
    // level as it is.
    if (catalogue_.Count() == 0) {
        engine::Log::Error(engine::Concat("No level with idx: ", levelIdx + 1));
        return;
    }
    levelIdx = catalogue_.ClampIndex(levelIdx);
    currentLevelIndex = levelIdx;
    hasPlayedLastBlockEffect = false;
    // Has to come before the new level is assigned, because it destroys whatever currentLevel
    // names and then clears it.
    CleanupScene();
    engine::World& world = engine::World::Current();
    engine::World::Current().SetTimeScale(1);
    engine::GameObject* tmpl = TemplateAt(TemplateAssets::Instance().gameLevelClean);
    // Without a template a bare object is made, and the GameLevel component is added below
    // wherever it is absent.
    engine::GameObject* o = tmpl ? world.Instantiate(tmpl) : world.CreateObject("GameLevel");
    GameLevel* level = o->GetComponent<GameLevel>();
    if (!level) level = o->AddComponent<GameLevel>();
    currentLevel = level;
    // Load counts levels from 1, the catalogue from 0: index 4 loads level 5.
    level->Load(levelIdx + 1);
    CanvasController::Open(CanvasController::Panels::Game);
    // The clamped index is stored, not the one asked for, so StartSelectedLevel comes back to the
    // level really started. With 10 levels, a request for index 12 stores 9, if clamping takes the
    // nearest valid index.
    PlayerData::Instance().set_selectedLevelIdx(levelIdx);
    if (ObjectPool* pool = Singleton<ObjectPool>::Find()) pool->ReturnAllCelebrations();
    level->ConfirmGameLoadFinalized();
}

void PelodGameManager::StartSelectedLevel() {
    // The stored index may lie beyond a catalogue that shrank: clamp it.
    int stored = PlayerData::Instance().selectedLevelIdx();
    if (catalogue_.Count() == 0) {
        engine::Log::Error(engine::Concat("No level with idx: ", stored + 1));
        return;
    }
    StartLevel(catalogue_.ClampIndex(stored));
}

// With boosters inactive the level starts at once. Otherwise a single popup opens: the unlock
// notice if the service wants it for the selected level, else the pre-level popup.
void PelodGameManager::OpenPreGamePopup() {
    if (!BoosterService::AreBoostersActive()) {
        StartSelectedLevel();
        return;
    }
    BoosterService service = BoosterService::Current();
    int selected = PlayerData::Instance().selectedLevelIdx();
    if (service.ShouldShowBoosterUnlockedPopup(selected)) {
        // The popup is filled before it is opened; if it is not found, only the filling is
        // skipped.
        if (auto* popup = CanvasController::GetPopup<UI_BoosterUnlocked>())
            popup->InitBoosterUnlockedPopup(service.GetCurrentUnlockedBooster(selected));
        CanvasController::Open(CanvasController::Popups::BoosterUnlocked);
    } else {
        CanvasController::Open(CanvasController::Popups::PreLevelPopup);
    }
}

void PelodGameManager::CleanupScene() {
    PlayerData::Instance().wonLastGame = false;
    WinConditionChecker::Reset();
    if (currentLevel) {
        // The tutorials are cleaned through the level, so this precedes the destruction of its
        // object.
        currentLevel->CleanTutorials();
        engine::World::Current().Destroy(currentLevel->gameObject());
    }
    // Cleared by hand, so that tests of currentLevel fail from here on, whenever the destruction
    // itself takes place.
    currentLevel = nullptr;
    if (CinemachineController* rig = Singleton<CinemachineController>::Find()) rig->isInit = false;
}

void PelodGameManager::RevivePlayer() {
    engine::Log::Info("PelodGameManager: revive player");
    // Without a level, the win checker is left alone too; it is revived only after the level has
    // revived its player.
    if (!currentLevel) return;
    currentLevel->RevivePlayer();
    WinConditionChecker::Revive();
}

void PelodGameManager::OpenRevive() {
    if (!currentLevel || !currentLevel->player) return;
    PelodPlayerController* player = currentLevel->player.Get();
    auto spot = player->CanRevive(ReviveType::ClosestBlock);
    // Written in both cases: a failed search replaces the spot of an earlier revive with a default
    // vector, so no stale place is left behind.
    PlayerData::Instance().revivePosition = spot.value_or(engine::Vector3());
    if (!spot) {
        // No safe spot: no offer. The level ends as the declined offer does.
        engine::World::Current().SetTimeScale(1);
        if (UI_Game* hud = UI_Game::Find()) hud->Hide();
        OpenGameEnded(false);
        return;
    }
    CanvasController::Open(CanvasController::Popups::ReviveOffer);
}

void PelodGameManager::OpenGameEnded(bool didWin) {
    engine::Log::Info(engine::Concat("PelodGameManager: game ended, won ", didWin ? "true" : "false"));
    if (UI_GameEnded* popup = CanvasController::GetPopup<UI_GameEnded>()) popup->SetFirstTimeOpen(true);
    CanvasController::Open(CanvasController::Popups::GameEnded);
}

void PelodGameManager::TogglePause(bool pause) {
    // A repeated request leaves the time scale alone: TogglePause(false) while not paused does not
    // undo a scale set elsewhere.
    if (pause == paused_) return;
    paused_ = pause;
    engine::World::Current().SetTimeScale(pause ? 0 : 1);
}

// Answers true at most once until StartLevel resets the flag. The flag is raised only on success,
// so earlier calls that find an unlit block do not use it up.
bool PelodGameManager::IsLastBlock() {
    if (hasPlayedLastBlockEffect || !currentLevel) return false;
    for (auto& b : currentLevel->blocks) {
        // Blocks that are gone are passed over, so a level with none left counts as fully lit.
        if (!b) continue;
        ExplodePartsController* e = b->explodeController();
        // An exploding block is done only when it and all its remaining parts are lit: a lit block
        // with three parts, one of them unlit, still answers false.
        bool unlit = !b->IsLit();
        if (e)
            for (auto& part : e->parts)
                if (part && !part->IsLit()) unlit = true;
        if (unlit) return false;
    }
    hasPlayedLastBlockEffect = true;
    return true;
}

void PelodGameManager::LateUpdate() {
    UI_GameEnded* ended = endedPopup_.Get();
    bool endedShowing = ended && ended->gameObject()->activeInHierarchy();
    // While a level exists and the end popup is not showing, the queued save is not even
    // considered.
    if (!currentLevel || endedShowing) LateUpdatePopUpCheck();
}

void PelodGameManager::LateUpdatePopUpCheck() {
    // Each early return leaves saveQueued set, so the save is tried again on a later update.
    if (CanvasController::AnimationCount() > 0) return;
    if (CanvasController::IsOpen(CanvasController::Panels::Game)) return;
    if (CanvasController::IsOpen(CanvasController::Popups::GameEnded)) return;
    PlayerData& data = PlayerData::Instance();
    // The request is a flag, not a count: several made before this point end in one save.
    if (data.saveQueued) {
        data.SaveData();
        data.saveQueued = false;
    }
}

// Saves whether or not a save is queued, and leaves saveQueued as it is, so a queued save still
// follows later.
void PelodGameManager::SaveAll() {
    PlayerData::Instance().SaveData();
    PlayerData::SaveGameData();
}

void PelodGameManager::OnApplicationPause(bool paused) {
    if (paused) SaveAll();
}

void PelodGameManager::OnApplicationFocus(bool focused) {
    if (!focused) SaveAll();
}

// Saves nothing itself; it raises the flag that Awake lowers.
void PelodGameManager::OnApplicationQuit() { IsApplicationQuitting = true; }

}  // namespace blocklight
