#pragma once
namespace engine {
class World;
// Adds the analytics stand-in (recorder, optional log file) to the world.
void InstallAnalytics(World& world);
}  // namespace engine
