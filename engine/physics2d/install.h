#pragma once
namespace engine {

class World;

// Registers the 2D physics component kinds and adds the world's 2D physics
// system (once per world).
void InstallPhysics2D(World& world);

}  // namespace engine
