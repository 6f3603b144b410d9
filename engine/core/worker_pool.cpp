#include "engine/core/worker_pool.h"

#include <algorithm>

namespace engine {

WorkerPool::WorkerPool(int threads) : threadCount_(std::max(1, threads)) {}

WorkerPool::~WorkerPool() { Shutdown(); }

int WorkerPool::DefaultThreads() {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 2, 8);
}

bool WorkerPool::Submit(Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            // Destroyed outside the lock below, as the caller's copy goes.
        } else {
            jobs_.push_back(std::move(job));
            if (threads_.empty())
                for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { Run(); });
            wake_.notify_one();
            return true;
        }
    }
    job = nullptr;
    return false;
}

void WorkerPool::Shutdown() {
    std::deque<Job> dropped;
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
        threads.swap(threads_);
        wake_.notify_all();
    }
    dropped.clear();  // outside the lock: a job's captures may submit or queue
    for (std::thread& t : threads) {
        if (t.get_id() == std::this_thread::get_id()) {
            t.detach();  // a job shutting its own pool down: this thread ends after it
            continue;
        }
        t.join();
    }
}

size_t WorkerPool::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
}

int WorkerPool::running() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

bool WorkerPool::isShutDown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_;
}

void WorkerPool::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        try {
            job();
        } catch (...) {
            // The job owns its failure; it reports through the main-thread queue.
        }
        job = nullptr;  // captures go before the job counts as done
        lock.lock();
        --running_;
    }
}

}  // namespace engine
