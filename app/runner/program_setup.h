#pragma once
// Everything a fresh world of the program needs before its first scene: the
// engine modules, the component types of the services and games, the
// service settings, the analytics file, and the stand-ins for the network
// and the ad network.
#include <filesystem>
#include <string>

namespace engine {
class SceneLibrary;
class World;
}  // namespace engine

namespace app {

struct ProgramSetup {
    std::filesystem::path dataDir;
    bool offline = false;
    bool window = false;  // the test advertisement overlay and sound output
};

void SetUpWorld(engine::World& world, const engine::SceneLibrary& library, const ProgramSetup& setup);

// Makes every component type of the program known by name, before any world
// runs (a script is checked against them first).
void RegisterProgramTypes();

}  // namespace app
