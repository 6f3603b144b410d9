#pragma once
namespace engine {
class World;
// Adds the tween step to `world`.
void InstallTween(World& world);
}  // namespace engine
