#pragma once
namespace engine {
class World;
// Registers the rig's components and adds the system that applies it.
void InstallCameraRig(World& world);
}  // namespace engine
