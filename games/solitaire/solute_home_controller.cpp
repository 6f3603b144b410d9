/*
 * Handles the home screen's buttons: most play the click sound, hide the home group and hand over
 * to another controller found through its static Instance. The classic button also decides whether
 * the game on the table goes on or a new one is dealt. ShowHome and HideHome change the canvas
 * group without loading a scene; the Home button does load one.
 */
#include "games/solitaire/solute_home_controller.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "games/solitaire/audio_controller.h"
#include "games/solitaire/main_setting_controller.h"
#include "games/solitaire/map_controller.h"
#include "games/solitaire/play_game_controller.h"
#include "games/solitaire/screen_group.h"
#include "games/solitaire/solute_scene_manager.h"
#include "games/solitaire/table_view.h"
#include "services/house_ads/my_ads.h"

namespace solitaire {

PA_DEFINE_TYPE(SoluteHomeController, "solitaire.SoluteHomeController", "solitaire.SoluteHomeController") {
    b.Field("Alpha", &SoluteHomeController::Alpha);
    b.Field("isPlayGame", &SoluteHomeController::isPlayGame);
    b.Field("MoreGameURL", &SoluteHomeController::MoreGameURL);
    b.Field("CompanyName", &SoluteHomeController::CompanyName);
    b.Method("OnButtonArcadeClick", &SoluteHomeController::OnButtonArcadeClick);
    b.Method("OnButtonClassisClick", &SoluteHomeController::OnButtonClassisClick);
    b.Method("OnButtonMoreClick", &SoluteHomeController::OnButtonMoreClick);
    b.Method("ButtonSettingClick", &SoluteHomeController::ButtonSettingClick);
    b.Method("ButtonHomeClick", &SoluteHomeController::ButtonHomeClick);
    b.Method("ButtonBackClick", &SoluteHomeController::ButtonBackClick);
}

void SoluteHomeController::Awake() {
    instance = engine::Handle<SoluteHomeController>(this);
    // A group assigned in the scene wins; otherwise the one on this object is used.
    if (!Alpha) Alpha = engine::Handle<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
}

void SoluteHomeController::Start() {
    // Read in Start because the manager publishes its instance in its own Awake. The manager's
    // address replaces the one set here even when it is empty, and OnButtonMoreClick then uses its
    // store search.
    if (auto* m = SoluteSceneManager::Instance()) MoreGameURL = m->MoreGameURL;
}

void SoluteHomeController::OnDestroy() {
    // A later home controller may already have taken the handle, so it is cleared only if it is
    // still this one.
    if (instance.Get() == this) instance = nullptr;
}

void SoluteHomeController::OnButtonArcadeClick() {
    PlayButtonSound();
    // The mode changes only when a level is chosen: looking at the map keeps
    // the classic game resumable.
    HideHome();
    if (auto* map = MapController::Instance()) map->ShowMap();
}

void SoluteHomeController::OnButtonClassisClick() {
    PlayButtonSound();
    if (services::MyAds* ads = services::MyAds::instance.Get()) ads->HideAll();
    auto* manager = SoluteSceneManager::Instance();
    auto* play = PlayGameController::Instance();
    Table* table = Table::Instance();
    // Without a manager or play screen the home screen stays up, since nothing has been hidden
    // yet.
    if (!manager || !play) return;
    // Must be worked out before m_GameMode is overwritten below, because it asks which mode the
    // table's game belongs to. An arcade game on the table, or no game at all, leads to a new
    // deal.
    const bool keep = manager->m_GameMode == GameMode::Classis && table && table->HasGame();
    // Classic has no level; -1 is also what a save records for it.
    manager->progress.CurrentLevel = -1;
    manager->m_GameMode = GameMode::Classis;
    HideHome();
    play->ShowPlayGame();
    if (!keep) play->NewGame();
}

void SoluteHomeController::OnButtonMoreClick() {
    PlayButtonSound();
    const std::string base = MoreGameURL.empty() ? "market://search?q=pub:" : MoreGameURL;
    // The name is escaped because it becomes part of the address and may hold spaces.
    engine::Application::OpenURL(base + engine::Application::EscapeUrl(CompanyName));
}

void SoluteHomeController::ButtonSettingClick() {
    PlayButtonSound();
    HideHome();
    if (auto* s = MainSettingController::Instance()) s->ShowMainSetting(false);
}

void SoluteHomeController::ButtonHomeClick() {
    PlayButtonSound();
    engine::World::Current().LoadScene("menu");
}

void SoluteHomeController::ButtonBackClick() {
    PlayButtonSound();
    engine::Application::Quit();
}

void SoluteHomeController::ShowHome(bool isplay) {
    // Kept so that the back key can show home again with the same value after closing the map.
    isPlayGame = isplay;
    ShowScreen(Alpha.Get());
}

void SoluteHomeController::HideHome() { HideScreen(Alpha.Get()); }

// The namespace is needed: a plain IsShown would find this member, which takes no argument, and
// not the free function.
bool SoluteHomeController::IsShown() const { return solitaire::IsShown(Alpha.Get()); }

}  // namespace solitaire
