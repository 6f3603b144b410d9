/*
 * Hands out a job's indices to sleeping workers and the calling thread. Run publishes the job
 * under mutex_, then both sides claim indices in Help, which unlocks while a task runs. Run
 * returns when pending_ reaches zero.
 */
#include "engine/render/raster_pool.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

RasterPool::RasterPool(int workers) {
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

RasterPool::~RasterPool() {
    {
        // Without the lock, a worker between its check and its sleep could miss the wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

namespace {
// PA_RENDER_THREADS=N sets the threads that draw (1: the caller alone), so a
// frame's cost on one core can be measured; otherwise one per hardware thread.
int SharedThreads() {
    if (const char* env = std::getenv("PA_RENDER_THREADS")) {
        int n = std::atoi(env);
        if (n >= 1) return std::min(n, 16);
    }
    // hardware_concurrency may return 0; clamped to 1, it gives Shared 0 workers, not -1.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
}
}  // namespace

RasterPool& RasterPool::Shared() {
    static RasterPool pool(SharedThreads() - 1);
    return pool;
}

void RasterPool::Run(int count, const std::function<void(int)>& task) {
    if (count <= 0) return;
    // Held for the whole job because Help releases mutex_; a task must not call Run on its own
    // pool.
    std::lock_guard<std::mutex> run(runMutex_);
    std::unique_lock<std::mutex> lock(mutex_);
    task_ = &task;
    count_ = count, next_ = 0, pending_ = count;
    if (count > 1) wake_.notify_all();
    Help(lock);
    // Claimed indices may still be running on workers, through the pointer to the caller's task.
    done_.wait(lock, [this] { return pending_ == 0; });
    task_ = nullptr;
}

void RasterPool::Help(std::unique_lock<std::mutex>& lock) {
    while (task_ && next_ < count_) {
        const std::function<void(int)>* task = task_;
        int i = next_++;
        lock.unlock();
        (*task)(i);
        lock.lock();
        if (--pending_ == 0) done_.notify_all();
    }
}

void RasterPool::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || (task_ && next_ < count_); });
        if (stop_) return;
        Help(lock);
    }
}

}  // namespace engine
