#pragma once
// Runs actions on the engine's main thread, queued from any thread (now or
// after a delay of scaled game time), and background actions on the engine's
// worker threads, at most MAX_THREADS at once. Built on the world's threads
// (engine/core/world_threads.h): queued actions go through its main-thread
// queue, background ones through its worker pool, and other threads read the
// game time from the clocks it publishes.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class MainThreadQueue;
class PublishedTime;
class WorkerPool;
}  // namespace engine

namespace toolkit {

class Loom : public engine::Component {
    PA_TYPE(Loom, engine::Component)
  public:
    static constexpr int MAX_THREADS = 8;
    using Action = std::function<void()>;

    // Registers (or makes) an instance; on the main thread only.
    static Loom* Current();
    static void Initialize();
    static void QueueOnMainThread(Action action, float seconds = 0);
    static void QueueDelayed(Action action, float seconds);
    static void RunAsync(Action action);
    static int RunningThreads() { return numThreads.load(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Update() override;

  private:
    struct DelayedQueueItem {
        float time;
        Action action;
    };
    // The world's threads of the registered instance, kept for callers on
    // other threads (set on the main thread at registration).
    struct Threads {
        std::shared_ptr<engine::MainThreadQueue> queue;
        std::shared_ptr<const engine::PublishedTime> clock;
        std::shared_ptr<engine::WorkerPool> workers;
    };
    static void Register(Loom* loom);
    static Threads CurrentThreads();
    static bool OnMainThread();

    static inline std::atomic<int> numThreads{0};
    static inline std::atomic<Loom*> _current{nullptr};
    // The same instance as a weak handle, checked on the main thread.
    static inline engine::Handle<Loom> currentHandle_;
    static inline std::mutex threadsLock_;
    static inline Threads threads_;
    static inline std::mutex delayedLock_;
    static inline std::vector<DelayedQueueItem> _delayed;
    std::vector<DelayedQueueItem> _otherDelayed;
};

}  // namespace toolkit
