/*
 * Handles the hub's buttons and the way back from a mini-game. Each Play handler passes its game
 * index to OpenEntry, which finds the table row, checks the lock, applies physics settings, loads
 * the scene and sets the house-ad slots. The index stays in `_indexGame`, and BackToHub later uses
 * it to clear what that game left behind. BackToHub also restores the engine settings, spreading
 * its work over two frames before it loads the loading scene. Locking combines a global preference
 * with the per-game unlock string.
 */
#include "services/hub/main_all.h"

#include <string>

#include "engine/analytics/analytics.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics.h"
#include "engine/platform/application.h"
#include "engine/prefs/prefs.h"
#include "services/ads/ads_all.h"
#include "services/hooks/game_hooks.h"
#include "services/house_ads/my_ads.h"
#include "services/house_ads/remove_ads_by_install_game.h"
#include "services/hub/check_unlock_mini_game.h"
#include "services/hub/game_entries.h"
#include "services/hub/unlock_string.h"
#include "services/settings/data_game.h"

namespace services {
namespace {

constexpr const char* kIsLockAllGameKey = "isLockAllGame";

void HideHouseAds() {
    if (MyAds* ads = MyAds::instance.Get()) ads->HideAll();
}

void ShowVideo() {
    if (AdsAll* ads = AdsAll::Instance.Get())
        ads->ShowVideo();
    else
        engine::Log::Warning("No ad facade: the unlocking video cannot be offered");
}

void RequestVideo() {
    if (AdsAll* ads = AdsAll::Instance.Get()) ads->RequestVideo();
}

// An object that was never created or is already gone is simply skipped.
void DestroyNamed(const char* name) {
    if (engine::GameObject* object = engine::World::Current().Find(name)) engine::Destroy(object);
}

}  // namespace

PA_DEFINE_TYPE(MainAll, "MainAll", "services.MainAll") {
    b.Method("PlayMordavi", &MainAll::PlayMordavi);
    b.Method("PlaySTPelodring", &MainAll::PlaySTPelodring);
    b.Method("PlayTavrilBallp", &MainAll::PlayTavrilBallp);
    b.Method("PlaySnake", &MainAll::PlaySnake);
    b.Method("PlaySolite", &MainAll::PlaySolite);
    b.Method("PlayQuintor", &MainAll::PlayQuintor);
    b.Method("PlayLudo", &MainAll::PlayLudo);
    b.Method("PlayPalvoro", &MainAll::PlayPalvoro);
    b.Method("PlayFennowt", &MainAll::PlayFennowt);
    b.Method("PlayGarrimo", &MainAll::PlayGarrimo);
    b.Method("PlayHollisk", &MainAll::PlayHollisk);
    b.Method("PlayJastren", &MainAll::PlayJastren);
    b.Method("PlayBootle", &MainAll::PlayBootle);
    b.Method("PlaySTACK", &MainAll::PlaySTACK);
    b.Method("PlayKelvarn", &MainAll::PlayKelvarn);
    b.Method("PlayBallMaze", &MainAll::PlayBallMaze);
    b.Method("Rating", &MainAll::Rating);
    b.Method("Rating2", &MainAll::Rating2Handler);
    b.Method("GoToFacebook", &MainAll::GoToFacebook);
    b.Method("ViewPolicy", &MainAll::ViewPolicy);
    b.Method("OKPricacy", &MainAll::OKPricacy);
    b.Method("ShowRemoveAds", &MainAll::ShowRemoveAds);
    b.Method("ShowMoreGames", &MainAll::ShowMoreGames);
    b.Method("BackMM", &MainAll::BackMM);
}

// The default of 1 means locking is on until something stores another value.
bool MainAll::_isLockAllGame() { return engine::Prefs::GetInt(kIsLockAllGameKey, 1) == 1; }

void MainAll::Set_isLockAllGame(bool value) {
    engine::Prefs::SetInt(kIsLockAllGameKey, value ? 1 : 0);
}

// The global switch wins over the string. An index outside the string counts as unlocked, the same
// rule the overlays in CheckUnlockMiniGame follow; the two must agree, or an entry would look open
// and refuse to start.
bool MainAll::IsLockThisGame(int index) {
    if (!_isLockAllGame()) return false;
    const std::string unlock = CheckUnlockMiniGame::_IsUnlockMiniGame();
    return index >= 0 && index < static_cast<int>(unlock.size()) && unlock[index] == '0';
}

// The order matters: an unknown index leaves before anything changes, and a locked entry leaves
// before the scene load and the slot changes.
void MainAll::OpenEntry(int index) {
    const GameEntry* entry = FindGameEntry(index);
    if (!entry) {
        engine::Log::Error(engine::Concat("No hub entry with game index ", index));
        return;
    }
    engine::World& world = engine::World::Current();
    // A step of 0.005 s means 200 physics steps a second against 50 at the 0.02 s restored by
    // BackToHub, and -98.1 is ten times the restored gravity. The one row that asks for this is
    // ungated, so the lock exit below cannot leave these settings active in the hub.
    if (entry->physics == EntryPhysics::RaceStepAndGravity) {
        // This entry's scene needs a fine step and strong gravity; the way
        // back restores both.
        world.SetFixedDeltaTime(0.005f);
        engine::Physics::set_gravity({0, -98.1f, 0});
    }
    _indexGame = entry->index;
    // A locked entry ends here with the video offer. The event is logged before the sign changes,
    // so analytics receives the plain index: 3 is logged as "3" and then kept as -3.
    if (entry->gated && IsLockThisGame(_indexGame)) {
        engine::Analytics::LogEvent("Unlock", "ClickUnlock", std::to_string(_indexGame));
        // The reward routing turns the negative index into the unlock.
        _indexGame = -_indexGame;
        ShowVideo();
        return;
    }
    // Rows with a null event name open without logging.
    if (entry->eventName) engine::Analytics::LogEvent("Game", entry->eventName, "Click");
    // Placed after the lock exit, because the row that uses it is gated and a refused tap must not
    // switch collisions off. BackToHub turns them on again.
    if (entry->physics == EntryPhysics::NoLayer0Collisions)
        engine::Physics2D::IgnoreLayerCollision(0, 0, true);
    world.LoadScene(entry->scene);
    // The house-ad component lives on the kept service object, so these
    // changes apply in the scene being loaded.
    if (entry->slots == EntrySlots::ShowDelayed) {
        // The task is started on the house-ad component, so its life is tied to the kept object
        // and not to this hub component.
        if (MyAds* ads = MyAds::instance.Get())
            engine::StartTask(ads, ads->ShowDelayIE(entry->slot));
    } else {
        HideHouseAds();
    }
}

// Each constant passed by these handlers must match an index in GameEntries; otherwise OpenEntry
// logs an error and nothing opens.
void MainAll::PlayMordavi() { OpenEntry(_PlayMordavi); }
void MainAll::PlaySTPelodring() { OpenEntry(_PlayStickPelodring); }
void MainAll::PlayTavrilBallp() { OpenEntry(_PlayTavrelBall); }
void MainAll::PlaySnake() { OpenEntry(_PlaySnake); }
void MainAll::PlaySolite() { OpenEntry(_PlaySolite); }
void MainAll::PlayQuintor() { OpenEntry(_PlayQuintor); }
void MainAll::PlayLudo() { OpenEntry(_PlayLudo); }
void MainAll::PlayPalvoro() { OpenEntry(_PlayPalvoro); }
void MainAll::PlayFennowt() { OpenEntry(_PlayFennowt); }
void MainAll::PlayGarrimo() { OpenEntry(_PlayGarrimo); }
void MainAll::PlayHollisk() { OpenEntry(_PlayHollisk); }
void MainAll::PlayJastren() { OpenEntry(_PlayJastren); }
void MainAll::PlayBootle() { OpenEntry(_PlayBootle); }
void MainAll::PlaySTACK() { OpenEntry(_PlaySTACK); }
void MainAll::PlayKelvarn() { OpenEntry(_PlayKelvarn); }
void MainAll::PlayBallMaze() { OpenEntry(_PlayBallMaze); }

void MainAll::Rating() { Rating2(); }

void MainAll::Rating2() {
    engine::Analytics::LogEvent("Rating", "MM", "MainMM");
    engine::Application::OpenURL(DataGame::StorePage());
}

void MainAll::ShowRemoveAds() {
    if (RemoveAdsByInstallGame* panel = RemoveAdsByInstallGame::_current.Get())
        panel->Show();
    else
        engine::Log::Warning("No ad-removal panel: the service object is missing");
}

void MainAll::ShowMoreGames() {
    if (MyAds* ads = MyAds::GetInstance())
        ads->ShowListGame();
    else
        engine::Log::Warning("No house ads: the list of games cannot be shown");
}

void MainAll::GoToFacebook() { engine::Application::OpenURL(DataGame::socialPage); }

void MainAll::ViewPolicy() { engine::Application::OpenURL(DataGame::privacyPolicy); }

// Only hides the popup; no preference is written here.
void MainAll::OKPricacy() {
    if (engine::GameObject* popup = engine::World::Current().Find("PopupPrivacyPolicy"))
        popup->SetActive(false);
}

// Runs as a task because the return spans several frames and cannot finish inside the button call.
void MainAll::BackMM() { engine::StartTask(this, BackToHub()); }

// For a tap in frame N, the settings are restored in N, the left game's objects are removed at the
// end of N, and the loading scene is requested at the end of N+1. The settings are reset whichever
// game was played, so a new game that changes another global setting needs its reset added here.
engine::Task MainAll::BackToHub() {
    engine::World& world = engine::World::Current();
    // 1. In the tap frame: the engine settings mini-games change. The time
    // scale too, or a game that left it at 0 would stall the loading bar.
    world.SetFixedDeltaTime(0.02f);
    engine::Physics2D::set_gravity({0, -9.81f});
    engine::Physics::set_gravity({0, -9.81f, 0});
    // Undoes the layer 0 exception that OpenEntry makes for one entry; for the others it changes
    // nothing.
    engine::Physics2D::IgnoreLayerCollision(0, 0, false);
    world.input().multiTouchEnabled = true;
    world.SetTimeScale(1);
    // The slot stays up only during the return: HideHouseAds below takes it down once the loading
    // scene has been requested.
    if (MyAds* ads = MyAds::instance.Get()) ads->Show(MyAds::_SHOW_MIDLE_RIGHT);
    co_await engine::Wait::EndOfFrame();

    // 2. At the end of that frame: what the left game keeps across scenes.
    switch (_indexGame) {
        // These objects are looked up by name, so renaming them in the game would leave them alive
        // back in the hub.
        case _PlayTavrelBall:
            DestroyNamed("_DataManager");
            DestroyNamed("_GameConfig");
            break;
        case _PlayMordavi:
            // A hook may be empty when its game has not registered one, and calling an empty
            // std::function would throw, hence the test.
            if (auto& reset = GameHooks::raceReset()) reset();
            break;
        case _PlayQuintor:
            // The hook runs before the controller is destroyed, so the controller still exists
            // during the reset.
            if (auto& reset = GameHooks::linesSettingsReset()) reset();
            DestroyNamed("SettingsController");
            break;
        default:
            break;
    }
    co_await engine::Wait::EndOfFrame();

    // 3. At the end of the next frame: on to the loading scene.
    engine::World::Current().LoadScene("LoadingBackMM");
    HideHouseAds();
    // Asks for a video on the way back, ahead of the next tap on a locked entry that may want to
    // show one.
    RequestVideo();
}

}  // namespace services
