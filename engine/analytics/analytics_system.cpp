/*
 * Keeps a process-wide table from world to analytics system, through which Of finds the system,
 * and passes a logged event to the log, the file sink and the recorder. Initialisation is
 * asynchronous: callbacks wait in a list until a queued platform call marks the system ready and
 * runs them.
 */
#include "engine/analytics/analytics_system.h"

#include <map>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

namespace {
std::map<const World*, AnalyticsSystem*>& Systems() {
    static std::map<const World*, AnalyticsSystem*> systems;
    return systems;
}
}  // namespace

AnalyticsSystem::AnalyticsSystem(World& world) : world_(world) { Systems()[&world] = this; }

AnalyticsSystem::~AnalyticsSystem() {
    if (file_) file_->Flush();
    auto it = Systems().find(&world_);
    // A later system for the same world may have replaced the entry, which must then stay.
    if (it != Systems().end() && it->second == this) Systems().erase(it);
}

AnalyticsSystem* AnalyticsSystem::Of(const World* world) {
    auto it = Systems().find(world);
    return it == Systems().end() ? nullptr : it->second;
}

void AnalyticsSystem::LogEvent(const std::string& event, const std::string& parameter,
                               const std::string& value) {
    AnalyticsEvent e{event, parameter, value, world_.time().frameCount};
    if (echo) Log::Info(Concat("Analytics: ", event, " ", parameter, " ", value));
    if (file_) file_->Add(e);
    recorder_.Record(std::move(e));
}

void AnalyticsSystem::Initialize(std::function<void()> onComplete) {
    if (initialized_) {
        if (onComplete) world_.QueuePlatformCall(std::move(onComplete));
        return;
    }
    if (onComplete) waiting_.push_back(std::move(onComplete));
    if (initializing_) return;
    initializing_ = true;
    world_.QueuePlatformCall([this] {
        initialized_ = true;
        initializing_ = false;
        std::vector<std::function<void()>> calls;
        // Swapping first leaves waiting_ empty, so a callback that calls Initialize again cannot
        // change the list being walked; it finds initialized_ set and is queued.
        calls.swap(waiting_);
        for (auto& call : calls) World::Guard(nullptr, "analytics initialised", call);
    });
}

void AnalyticsSystem::SetLogFile(const std::string& path) {
    if (file_) file_->Flush();
    file_ = path.empty() ? nullptr : std::make_unique<AnalyticsFileSink>(path);
}

void AnalyticsSystem::OnEndOfFrame() {
    if (file_) file_->Flush();
}

}  // namespace engine
