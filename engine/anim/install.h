#pragma once
namespace engine {
class World;
// Registers the animation component types and adds the animation step to `world`.
void InstallAnim(World& world);
}  // namespace engine
