#pragma once
// A fixed set of worker threads that run jobs off the main thread. Jobs never
// touch the scene: they hand their results to the main thread through a
// MainThreadQueue and read the game clock through a PublishedTime.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    using Job = std::function<void()>;

    // The threads start with the first job.
    explicit WorkerPool(int threads = DefaultThreads());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Any thread. False, and the job is destroyed unrun, once shut down. A
    // job that throws ends quietly; report failures through the queue.
    bool Submit(Job job);
    // Jobs not yet started are destroyed unrun; running ones finish; every
    // thread has ended when this returns. Later submissions are refused.
    void Shutdown();

    int threadCount() const { return threadCount_; }
    size_t pending() const;
    int running() const;
    bool isShutDown() const;

    // One less than the cores, between 2 and 8.
    static int DefaultThreads();

private:
    void Run();

    const int threadCount_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::thread> threads_;
    int running_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
