#pragma once
namespace engine {
class World;
// Adds the stand-in ad network to the world; FakeAdNetwork::Of(&world)
// gives its controls.
void InstallAds(World& world);
}  // namespace engine
