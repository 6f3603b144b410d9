/*
 * Adds the network once per world; a second call finds it and changes nothing.
 */
#include "engine/ads/install.h"

#include <memory>

#include "engine/ads/fake_ad_network.h"
#include "engine/core/world.h"

namespace engine {

void InstallAds(World& world) {
    if (!FakeAdNetwork::Of(&world)) world.AddSystem(std::make_shared<FakeAdNetwork>(world));
}

}  // namespace engine
