/*
 * Prepares a world for the program: engine modules, services and games are installed first, then
 * the systems found on the world are configured from the setup. RegisterProgramTypes runs the same
 * installation on a throwaway world, so the types can be registered without setting up a real one.
 * Systems are looked up on the world and skipped when absent.
 */
#include "app/runner/program_setup.h"

#include "engine/ads/fake_ad_network.h"
#include "engine/all/install_all.h"
#include "engine/analytics/analytics_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_library.h"
#include "engine/core/world.h"
#include "engine/net/net_system.h"
#include "engine/platform/application.h"
#include "games/blocklight/pelod_game_manager.h"
#include "games/lines/install.h"
#include "games/ludo/install.h"
#include "games/maze/install.h"
#include "games/race/install.h"
#include "games/snake/install.h"
#include "games/solitaire/install.h"
#include "services/house_ads/local_catalogue.h"
#include "services/install.h"
#include "services/settings/data_game.h"

namespace app {

namespace {

void InstallTypesAndSystems(engine::World& world) {
    engine::InstallEngineModules(world);
    services::Install(world);  // also reads the service settings
    ludo::Install();
    lines::Install();
    solitaire::Install();
    maze::Install();
    snake::Install();
    race::Install();
    blocklight::Install();
}

}  // namespace

void RegisterProgramTypes() {
    // Types register once for the process; the systems of this world go with it.
    engine::World scratch;
    InstallTypesAndSystems(scratch);
}

void SetUpWorld(engine::World& world, const engine::SceneLibrary& library, const ProgramSetup& setup) {
    InstallTypesAndSystems(world);

    // Must follow the installation, which reads the service settings that hold this id. An empty
    // id leaves the application's identifier as it was.
    if (!services::DataGame::applicationId.empty())
        engine::Application::SetIdentifier(services::DataGame::applicationId);

    // The log goes into this run's data folder, so runs with separate folders keep separate logs;
    // without a folder no log file is set.
    if (auto* analytics = engine::AnalyticsSystem::Of(&world); analytics && !setup.dataDir.empty())
        analytics->SetLogFile((setup.dataDir / "analytics.jsonl").string());
    if (auto* net = engine::NetSystem::Of(&world)) {
        // No ad server exists for this program: the catalogue comes from content.
        services::ServeLocalCatalogue(net->UseFakeBackend(), library);
        net->SetOffline(setup.offline);
    }
    // The ad overlay and the sound device are switched on for windowed runs only; a headless run
    // leaves both as installed.
    if (setup.window) {
        if (auto* ads = engine::FakeAdNetwork::Of(&world)) ads->EnableOverlay(true);
        if (auto* audio = engine::AudioSystem::Of(&world)) audio->UseDeviceOutput();
    }
}

}  // namespace app
