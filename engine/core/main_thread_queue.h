#pragma once
// Actions handed to the main thread from any thread. The world drains its
// queue once a frame, at the platform step; an action runs there, in the
// order it was posted, inside the callback guard.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Action = std::function<void()>;

    // Any thread.
    void Post(Action action);
    // Main thread: runs what was posted before the call, in posting order.
    // Actions posted meanwhile (by these actions too) wait for the next drain.
    // Returns the number run.
    size_t Drain();
    // Drops what is waiting, unrun (the world going away).
    void Clear();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<Action> actions_;
};

}  // namespace engine
