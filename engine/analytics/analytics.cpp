/*
 * Forwards each call to the analytics system of the current world, looked up anew every time, so a
 * change of world counts from the next call.
 */
#include "engine/analytics/analytics.h"

#include "engine/analytics/analytics_system.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

namespace {
AnalyticsSystem* Current(const char* what) {
    AnalyticsSystem* system = AnalyticsSystem::Of(World::CurrentOrNull());
    if (!system) Log::Warning(Concat("Analytics is not installed; ", what, " dropped"));
    return system;
}
}  // namespace

void Analytics::LogEvent(const std::string& event, const std::string& parameter,
                         const std::string& value) {
    if (AnalyticsSystem* s = Current("event")) s->LogEvent(event, parameter, value);
}

void Analytics::Initialize(std::function<void()> onComplete) {
    // Without a system onComplete is dropped too and does not run.
    if (AnalyticsSystem* s = Current("initialisation")) s->Initialize(std::move(onComplete));
}

}  // namespace engine
