#pragma once
// Web requests of one world: the backend (libcurl unless a test swaps in the
// fake), the offline switch, size caps, and the hand-over of results at the
// platform step.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/net/web_backend.h"

namespace engine {

class World;
class WebRequest;
class FakeWebBackend;

class NetSystem : public FrameSystem {
  public:
    static constexpr size_t kDefaultMaxBodyBytes = 16u << 20;
    static constexpr int64_t kDefaultMaxTexturePixels = 4096 * 4096;

    NetSystem(World& world, std::unique_ptr<WebBackend> backend);
    ~NetSystem() override;
    static NetSystem* Of(const World* world);

    void SetBackend(std::unique_ptr<WebBackend> backend);
    // Replaces the backend by a fresh fake one and returns it.
    FakeWebBackend& UseFakeBackend();
    WebBackend& backend() { return *backend_; }

    // Offline (or a device without reachability): every request fails as a
    // network error at the next platform step.
    void SetOffline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    int64_t maxTexturePixels = kDefaultMaxTexturePixels;

    uint64_t Begin(std::shared_ptr<WebRequest> request);
    void Cancel(uint64_t id);
    float Progress(uint64_t id) const;
    size_t InFlight() const { return inFlight_.size(); }

    void OnPlatformQueue() override;

  private:
    World& world_;
    std::unique_ptr<WebBackend> backend_;
    bool offline_ = false;
    uint64_t nextId_ = 0;
    std::map<uint64_t, std::shared_ptr<WebRequest>> inFlight_;
    std::vector<uint64_t> refused_;  // failed at once, told at the next platform step
};

}  // namespace engine
