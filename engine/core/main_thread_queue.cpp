/*
 * Passes callables between threads through a mutex-guarded vector that Drain and Clear swap out
 * whole, so the lock is held just for the swap.
 */
#include "engine/core/main_thread_queue.h"

#include "engine/core/world.h"

namespace engine {

void MainThreadQueue::Post(Action action) {
    if (!action) return;
    std::lock_guard<std::mutex> lock(mutex_);
    actions_.push_back(std::move(action));
}

size_t MainThreadQueue::Drain() {
    std::vector<Action> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(actions_);
    }
    // Run outside the lock, so an action may post again.
    for (const Action& action : batch) World::Guard(nullptr, "main-thread action", action);
    return batch.size();
}

void MainThreadQueue::Clear() {
    // Declared outside the locked block so the actions are destroyed after the lock is released; a
    // captured object whose destructor posts would otherwise deadlock.
    std::vector<Action> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(actions_);
    }
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return actions_.size();
}

}  // namespace engine
