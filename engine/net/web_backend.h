#pragma once
// Carries requests out. Start and Cancel come from the main thread; Poll is
// called once a frame at the platform step and hands over what finished.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/web_response.h"

namespace engine {

class WebBackend {
  public:
    virtual ~WebBackend() = default;
    virtual void Start(uint64_t id, const std::string& url, size_t maxBytes) = 0;
    virtual void Cancel(uint64_t id) = 0;
    // Finished requests in the order they finished; `now` is real seconds.
    virtual void Poll(double now, std::vector<std::pair<uint64_t, WebResponse>>& finished) = 0;
    // 0 to 1 while in flight, when the backend knows.
    virtual float Progress(uint64_t /*id*/) const { return 0.0f; }
};

}  // namespace engine
