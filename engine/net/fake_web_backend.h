#pragma once
// A scripted web for tests and offline runs: URL -> response, delivered after
// a delay in frames (polls) or real seconds; every request is recorded.
// A URL without a script fails as a network error.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/net/web_backend.h"

namespace engine {

struct ScriptedResponse {
    long status = 200;
    std::string body;            // text
    std::vector<uint8_t> bytes;  // used instead of body when not empty
    int delayFrames = 0;         // polls to wait; 0: the next platform step
    float delaySeconds = 0.0f;   // real seconds to wait, on top
    bool networkError = false;
    std::string error = "Cannot connect to destination host";
};

class FakeWebBackend : public WebBackend {
  public:
    void Script(const std::string& url, ScriptedResponse response) {
        scripts_[url] = std::move(response);
    }
    void Clear() { scripts_.clear(); }

    struct Recorded {
        std::string url;
        bool cancelled = false;
    };
    const std::vector<Recorded>& requests() const { return requests_; }
    int RequestCount(const std::string& url) const;

    void Start(uint64_t id, const std::string& url, size_t maxBytes) override;
    void Cancel(uint64_t id) override;
    void Poll(double now, std::vector<std::pair<uint64_t, WebResponse>>& finished) override;

  private:
    struct Pending {
        uint64_t id;
        size_t record;
        WebResponse response;
        int framesLeft;
        float seconds;
        double due = -1;  // set at the first poll
    };
    std::map<std::string, ScriptedResponse> scripts_;
    std::vector<Recorded> requests_;
    std::vector<Pending> pending_;
};

}  // namespace engine
