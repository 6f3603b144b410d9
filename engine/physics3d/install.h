#pragma once
namespace engine {

class World;

// Registers the 3D physics component types and adds the 3D physics system
// to `world`. Call once per world.
void InstallPhysics3D(World& world);

}  // namespace engine
