#pragma once
// Real requests over libcurl on one worker thread: HTTP and HTTPS only,
// redirects followed, 30 s for the whole transfer (a timeout is a network
// error), bodies capped. The thread starts with the first request and is
// joined when the backend goes. libcurl itself is opened with the first
// request (curl_library.h).
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/web_backend.h"

namespace engine {

struct CurlLibrary;

class CurlWebBackend : public WebBackend {
  public:
    static constexpr long kTimeoutSeconds = 30;

    CurlWebBackend();
    ~CurlWebBackend() override;

    void Start(uint64_t id, const std::string& url, size_t maxBytes) override;
    void Cancel(uint64_t id) override;
    void Poll(double now, std::vector<std::pair<uint64_t, WebResponse>>& finished) override;
    float Progress(uint64_t id) const override;

    struct Job;
    // Called from the worker as bytes arrive.
    void SetProgress(uint64_t id, float value);

  private:
    void Run();
    void Wake();

    const CurlLibrary* curl_ = nullptr;  // set before the worker starts
    std::thread worker_;
    std::atomic<bool> stop_{false};
    void* multi_ = nullptr;  // CURLM*, touched by the worker only after start
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> incoming_;
    std::vector<uint64_t> cancels_;
    std::vector<std::pair<uint64_t, WebResponse>> finished_;
    std::map<uint64_t, float> progress_;
};

}  // namespace engine
