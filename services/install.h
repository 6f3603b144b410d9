#pragma once
// Makes every services component known to scenes, and reads the services'
// deployment settings from the content when the world has a content library.
namespace engine {
class World;
}

namespace services {

void Install(engine::World& world);

}  // namespace services
