/*
 * Answers requests from a table of scripted responses, without threads or a network. Start works
 * out the whole response at once, size cap included, and parks it in pending_; Poll counts down
 * the delays and hands over what is due, in the order of starting.
 */
#include "engine/net/fake_web_backend.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {

int FakeWebBackend::RequestCount(const std::string& url) const {
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&](const Recorded& r) { return r.url == url; }));
}

void FakeWebBackend::Start(uint64_t id, const std::string& url, size_t maxBytes) {
    requests_.push_back(Recorded{url});
    // Keeps an index into requests_, not a pointer, since the vector may move its elements as it
    // grows.
    Pending p{id, requests_.size() - 1, {}, 0, 0.0f};
    auto it = scripts_.find(url);
    if (it == scripts_.end()) {
        p.response.networkError = true;
        p.response.error = "Cannot resolve destination host";
    } else {
        const ScriptedResponse& s = it->second;
        p.framesLeft = std::max(0, s.delayFrames);
        p.seconds = std::max(0.0f, s.delaySeconds);
        p.response.networkError = s.networkError;
        if (s.networkError) {
            p.response.error = s.error;
        } else {
            p.response.status = s.status;
            p.response.body =
                s.bytes.empty() ? std::vector<uint8_t>(s.body.begin(), s.body.end()) : s.bytes;
            if (p.response.body.size() > maxBytes) {
                p.response = WebResponse{};
                p.response.networkError = true;
                p.response.error = Concat("Response larger than ", maxBytes, " bytes");
            }
        }
    }
    pending_.push_back(std::move(p));
}

void FakeWebBackend::Cancel(uint64_t id) {
    for (auto& p : pending_)
        if (p.id == id) requests_[p.record].cancelled = true;
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

void FakeWebBackend::Poll(double now, std::vector<std::pair<uint64_t, WebResponse>>& finished) {
    std::vector<Pending> waiting;
    for (auto& p : pending_) {
        // Start has no clock, so the delay counts from the first poll: 2 seconds first polled at
        // 10 fall due at 12.
        if (p.due < 0) p.due = now + p.seconds;
        // Counts down on each poll, even while the seconds still run. A delay of 2 holds the
        // response through two polls and releases it on the third; 0 releases it on the first.
        bool framesDone = p.framesLeft-- <= 0;
        if (framesDone && now >= p.due)
            finished.emplace_back(p.id, std::move(p.response));
        else
            waiting.push_back(std::move(p));
    }
    pending_.swap(waiting);
}

}  // namespace engine
