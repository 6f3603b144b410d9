#pragma once
namespace engine {
class World;
// Makes the spline component known to scenes.
void InstallSpline(World& world);
}  // namespace engine
