/*
 * Runs HTTP transfers on one worker thread through libcurl's multi interface. Start and Cancel put
 * work in queues under mutex_ and wake the worker, which swaps the queues out, drives the
 * transfers and leaves results in finished_ for Poll to collect. Progress takes its own path
 * through progress_, under the same lock. Easy handles and the map of active jobs belong to the
 * worker alone, so the lock is not held while data moves.
 */
#include "engine/net/curl_web_backend.h"

#include <algorithm>
#include <cstring>

#include "engine/log/log.h"
#include "engine/net/curl_library.h"

namespace engine {

// The state of one transfer. Ownership moves from incoming_ to the worker's active map, but the
// object stays at one address, which matters because libcurl holds raw pointers to it and to
// errors until the easy handle is cleaned up.
struct CurlWebBackend::Job {
    uint64_t id = 0;
    std::string url;
    size_t maxBytes = 0;
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
    bool tooLarge = false;
    CurlWebBackend* owner = nullptr;
    char errors[CURL_ERROR_SIZE] = {};
};

namespace {

// Runs on the worker, inside multi_perform. With maxBytes 100 and 90 bytes stored, a chunk of 10
// still fits, while a chunk of 20 makes 110 and is refused whole. The tooLarge flag lets Run tell
// this abort from a real write error.
size_t CurlWrite(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<CurlWebBackend::Job*>(user);
    size_t n = size * count;
    if (job->body.size() + n > job->maxBytes) {
        job->tooLarge = true;
        return 0;  // aborts the transfer
    }
    job->body.insert(job->body.end(), data, data + n);
    return n;
}

int CurlProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* job = static_cast<CurlWebBackend::Job*>(user);
    // The total is 0 until the size is known, so this also avoids a division by zero. 250 of 1000
    // bytes reports 0.25.
    if (total > 0)
        job->owner->SetProgress(job->id, static_cast<float>(now) / static_cast<float>(total));
    return 0;
}

}  // namespace

void CurlWebBackend::SetProgress(uint64_t id, float value) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Looks the id up instead of using [], so a late report from the worker can't bring back an
    // entry that Cancel or Poll erased.
    auto it = progress_.find(id);
    if (it != progress_.end()) it->second = std::clamp(value, 0.0f, 1.0f);
}

CurlWebBackend::CurlWebBackend() = default;

CurlWebBackend::~CurlWebBackend() {
    // Set before the wake-up, so the worker sees it on leaving its poll. The join must end before
    // the members go, since Run uses them.
    stop_ = true;
    if (worker_.joinable()) {
        Wake();
        worker_.join();
    }
}

void CurlWebBackend::Wake() {
    // Run cleans up and clears multi_ under this lock, so the handle can't vanish during the call.
    std::lock_guard<std::mutex> lock(mutex_);
    if (multi_) curl_->multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlWebBackend::Start(uint64_t id, const std::string& url, size_t maxBytes) {
    // libcurl is opened with the first request (curl_library.h).
    if (!curl_) curl_ = CurlLibrary::Get();
    // The failure is queued like a result, so the caller learns of it through Poll as with other
    // failures.
    if (!curl_) {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.emplace_back(id, WebResponse{0, {}, true, "Cannot start the request"});
        return;
    }
    auto job = std::make_unique<Job>();
    job->id = id;
    job->url = url;
    job->maxBytes = maxBytes;
    job->owner = this;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(std::move(job));
        progress_[id] = 0.0f;
        // Created before the thread starts, because Run reads multi_ once at its beginning.
        if (!multi_) multi_ = curl_->multi_init();
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    Wake();
}

void CurlWebBackend::Cancel(uint64_t id) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only queued, because the easy handle may be in use on the worker, which has to remove it
        // itself.
        cancels_.push_back(id);
        progress_.erase(id);
    }
    Wake();
}

void CurlWebBackend::Poll(double, std::vector<std::pair<uint64_t, WebResponse>>& finished) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& f : finished_) {
        progress_.erase(f.first);
        finished.push_back(std::move(f));
    }
    finished_.clear();
}

float CurlWebBackend::Progress(uint64_t id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = progress_.find(id);
    return it == progress_.end() ? 0.0f : it->second;
}

void CurlWebBackend::Run() {
    CURLM* multi;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        multi = static_cast<CURLM*>(multi_);
    }
    std::map<uint64_t, std::unique_ptr<Job>> active;
    // Detaches the handle from the multi before freeing it, the order libcurl requires. The job
    // itself lives on until the caller erases it from active.
    auto finish = [&](Job& job, WebResponse response) {
        curl_->multi_remove_handle(multi, job.easy);
        curl_->easy_cleanup(job.easy);
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.emplace_back(job.id, std::move(response));
    };
    while (!stop_) {
        std::vector<std::unique_ptr<Job>> incoming;
        std::vector<uint64_t> cancels;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            incoming.swap(incoming_);
            cancels.swap(cancels_);
        }
        for (auto& job : incoming) {
            CURL* easy = curl_->easy_init();
            if (!easy) {
                std::lock_guard<std::mutex> lock(mutex_);
                finished_.emplace_back(job->id,
                                       WebResponse{0, {}, true, "Cannot start the request"});
                continue;
            }
            job->easy = easy;
            curl_->easy_setopt(easy, CURLOPT_URL, job->url.c_str());
            curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            // Redirects get the same limit, so a server can't send the transfer on to another
            // scheme such as file.
            curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
            curl_->easy_setopt(easy, CURLOPT_TIMEOUT, kTimeoutSeconds);
            // Keeps libcurl from using signals for its timeouts, which would be unsafe in a
            // program with several threads.
            curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
            curl_->easy_setopt(easy, CURLOPT_USERAGENT, "PocketArcade");
            curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlWrite);
            curl_->easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
            curl_->easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlProgress);
            curl_->easy_setopt(easy, CURLOPT_XFERINFODATA, job.get());
            // Progress callbacks are off by default; 0 turns them on.
            curl_->easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
            curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errors);
            curl_->easy_setopt(easy, CURLOPT_PRIVATE, job.get());
            curl_->multi_add_handle(multi, easy);
            active[job->id] = std::move(job);
        }
        // Handled after the incoming jobs, so a request started and cancelled between two rounds
        // is already in active and is found here. An id that has finished is skipped.
        for (uint64_t id : cancels) {
            auto it = active.find(id);
            if (it == active.end()) continue;
            curl_->multi_remove_handle(multi, it->second->easy);
            curl_->easy_cleanup(it->second->easy);
            active.erase(it);
        }
        int running = 0;
        // Calls CurlWrite and CurlProgress from within. The latter takes mutex_, which is not
        // recursive, so holding the lock here would deadlock.
        curl_->multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Job* job = nullptr;
            curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
            if (!job) continue;
            WebResponse response;
            CURLcode code = msg->data.result;
            // Tested before the code, because the refused write also ends the transfer with an
            // error code and would otherwise give a less useful message.
            if (job->tooLarge) {
                response.networkError = true;
                response.error = Concat("Response larger than ", job->maxBytes, " bytes");
            } else if (code == CURLE_OPERATION_TIMEDOUT) {
                response.networkError = true;
                response.error = "Request timeout";
            } else if (code != CURLE_OK) {
                response.networkError = true;
                response.error = job->errors[0] ? std::string(job->errors)
                                                : std::string(curl_->easy_strerror(code));
            } else {
                // An HTTP error such as 404 also ends in CURLE_OK, so its status and body are
                // passed on for WebRequest to judge.
                curl_->easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &response.status);
                response.body = std::move(job->body);
            }
            // Copied because the erase destroys the job that holds it. msg must not be read after
            // finish either, as removing the handle invalidates it.
            uint64_t id = job->id;
            finish(*job, std::move(response));
            active.erase(id);
        }
        // Sleeps until there is network activity, a wake-up or one second has passed. A wake-up
        // sent just before this call still ends it at once.
        if (!stop_) curl_->multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut off by the shutdown leave no result; their handles must go before the multi
    // handle does.
    for (auto& [id, job] : active) {
        curl_->multi_remove_handle(multi, job->easy);
        curl_->easy_cleanup(job->easy);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    curl_->multi_cleanup(multi);
    multi_ = nullptr;
}

}  // namespace engine
