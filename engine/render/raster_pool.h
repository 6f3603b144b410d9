#pragma once
// A small persistent pool of threads for the rasteriser. Run hands out the
// indices of one job to the workers and the caller; every index runs exactly
// once, so work split by index gives the same result whoever runs it.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class RasterPool {
  public:
    // workers: threads besides the caller (0: the caller does everything).
    explicit RasterPool(int workers);
    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    // The process's pool, one worker fewer than the hardware threads (at most 15).
    static RasterPool& Shared();

    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    // Calls task(i) for every i in [0, count) and returns once all are done.
    // One job at a time: concurrent callers wait their turn.
    void Run(int count, const std::function<void(int)>& task);

  private:
    void WorkerLoop();
    // Runs indices of the current job until none is left.
    void Help(std::unique_lock<std::mutex>& lock);

    std::mutex runMutex_;  // serialises Run
    std::mutex mutex_;     // guards the fields below
    std::condition_variable wake_, done_;
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0, next_ = 0, pending_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
