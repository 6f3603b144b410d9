/*
 * Gives a world its web requests: adds a NetSystem over libcurl unless it has one, and for tests
 * swaps that system's backend for a fake.
 */
#include "engine/net/install.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/net/curl_web_backend.h"
#include "engine/net/fake_web_backend.h"
#include "engine/net/net_system.h"

namespace engine {

void InstallNet(World& world) {
    if (!NetSystem::Of(&world))
        world.AddSystem(std::make_shared<NetSystem>(world, std::make_unique<CurlWebBackend>()));
}

FakeWebBackend& InstallFakeNet(World& world) {
    InstallNet(world);
    return NetSystem::Of(&world)->UseFakeBackend();
}

}  // namespace engine
