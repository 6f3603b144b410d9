/*
 * Adds an analytics system to a world unless one is registered, so repeated installs change
 * nothing.
 */
#include "engine/analytics/install.h"

#include <memory>

#include "engine/analytics/analytics_system.h"
#include "engine/core/world.h"

namespace engine {

void InstallAnalytics(World& world) {
    if (!AnalyticsSystem::Of(&world)) world.AddSystem(std::make_shared<AnalyticsSystem>(world));
}

}  // namespace engine
