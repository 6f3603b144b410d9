/*
 * Links the web requests of a world to a backend. Begin numbers a request, keeps it in inFlight_
 * and either starts it or lists it as refused; OnPlatformQueue later gathers refusals and finished
 * responses and completes the requests they belong to. A static map lets Of find the system from
 * its world.
 */
#include "engine/net/net_system.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/net/fake_web_backend.h"
#include "engine/net/web_request.h"
#include "engine/platform/network.h"

namespace engine {

namespace {
std::map<const World*, NetSystem*>& Systems() {
    static std::map<const World*, NetSystem*> systems;
    return systems;
}
}  // namespace

NetSystem::NetSystem(World& world, std::unique_ptr<WebBackend> backend)
    : world_(world), backend_(std::move(backend)) {
    Systems()[&world] = this;
}

NetSystem::~NetSystem() {
    auto it = Systems().find(&world_);
    // Compares with this, so a system that was replaced in the map doesn't remove its successor's
    // entry.
    if (it != Systems().end() && it->second == this) Systems().erase(it);
}

NetSystem* NetSystem::Of(const World* world) {
    auto it = Systems().find(world);
    return it == Systems().end() ? nullptr : it->second;
}

void NetSystem::SetBackend(std::unique_ptr<WebBackend> backend) {
    // Requests of the old backend can no longer finish.
    for (auto& [id, request] : inFlight_)
        request->Complete(WebResponse{0, {}, true, "Request was aborted"}, 0);
    inFlight_.clear();
    backend_ = std::move(backend);
}

FakeWebBackend& NetSystem::UseFakeBackend() {
    auto fake = std::make_unique<FakeWebBackend>();
    FakeWebBackend& ref = *fake;
    SetBackend(std::move(fake));
    return ref;
}

uint64_t NetSystem::Begin(std::shared_ptr<WebRequest> request) {
    // Ids start at 1 and are not reused when the backend changes.
    uint64_t id = ++nextId_;
    if (offline_ || !Network::IsReachable())
        refused_.push_back(id);
    else
        backend_->Start(id, request->url(), maxBodyBytes);
    inFlight_[id] = std::move(request);
    return id;
}

void NetSystem::Cancel(uint64_t id) {
    if (inFlight_.erase(id)) backend_->Cancel(id);
}

float NetSystem::Progress(uint64_t id) const {
    return inFlight_.count(id) ? backend_->Progress(id) : 0.0f;
}

void NetSystem::OnPlatformQueue() {
    std::vector<std::pair<uint64_t, WebResponse>> finished;
    for (uint64_t id : refused_)
        finished.emplace_back(id, WebResponse{0, {}, true, "Network is not reachable"});
    refused_.clear();
    backend_->Poll(world_.time().unscaledTime, finished);
    for (auto& [id, response] : finished) {
        auto it = inFlight_.find(id);
        if (it == inFlight_.end()) continue;  // released meanwhile
        // Leaves the map before Complete runs; the local pointer keeps the request alive until
        // then.
        auto request = std::move(it->second);
        inFlight_.erase(it);
        // Start was given the cap of its time; maxBodyBytes may have been lowered since.
        if (response.body.size() > maxBodyBytes)
            response = WebResponse{0, {}, true, "Response too large"};
        request->Complete(std::move(response), maxTexturePixels);
    }
}

}  // namespace engine
