#pragma once
// A world's threads: its worker pool, its queue onto the main thread and the
// clock copy the workers read. The world publishes the clocks at each frame's
// start, drains the queue at the platform step and shuts the pool down first
// thing when it goes, so no job outlives it. The pieces are shared pointers so
// that a caller holding one (a static helper, a job) never holds a dangling one.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/main_thread_queue.h"
#include "engine/core/published_time.h"
#include "engine/core/worker_pool.h"

namespace engine {

class WorldThreads {
public:
    WorldThreads();
    ~WorldThreads();

    WorkerPool& workers() { return *workers_; }
    MainThreadQueue& mainThread() { return *queue_; }
    const PublishedTime& clock() const { return *clock_; }

    std::shared_ptr<WorkerPool> sharedWorkers() const { return workers_; }
    std::shared_ptr<MainThreadQueue> sharedMainThread() const { return queue_; }
    std::shared_ptr<const PublishedTime> sharedClock() const { return clock_; }

    // Runs `work` on a worker and hands its result to `done` on the main
    // thread at a later frame's platform step. A failure of the work is
    // logged there instead ("background work: ..."); nothing is delivered
    // when the world goes first.
    template <typename Work, typename Done>
    bool RunInBackground(Work work, Done done) {
        auto queue = queue_;
        return workers_->Submit([queue, work = std::move(work), done = std::move(done)]() mutable {
            try {
                if constexpr (std::is_void_v<decltype(work())>) {
                    work();
                    queue->Post([done = std::move(done)]() mutable { done(); });
                } else {
                    auto result = work();
                    queue->Post(
                        [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
                }
            } catch (const std::exception& e) {
                queue->Post([message = std::string(e.what())] { ReportFailure(message); });
            } catch (...) {
                queue->Post([] { ReportFailure("unknown error"); });
            }
        });
    }

    // World hooks.
    void PublishClock(const TimeState& now) { clock_->Publish(now); }
    size_t DrainMainThread() { return queue_->Drain(); }
    void Shutdown();

private:
    static void ReportFailure(const std::string& message);

    std::shared_ptr<WorkerPool> workers_;
    std::shared_ptr<MainThreadQueue> queue_;
    std::shared_ptr<PublishedTime> clock_;
};

}  // namespace engine
