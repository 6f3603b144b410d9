#pragma once
// Every engine module on one world, in the order their frame work must run
// (UI layout before drawing; physics before everything that reads poses).
namespace engine {
class World;
void InstallEngineModules(World& world);
}  // namespace engine
