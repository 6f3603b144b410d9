#pragma once
// Runs actions on the engine's main thread, queued from any thread (now or
// after a delay of scaled game time), and background actions on at most
// MAX_THREADS threads at once.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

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
    static void RunAction(const Action& action);
    static bool OnMainThread();

    static inline std::atomic<int> numThreads{0};
    static inline std::atomic<Loom*> _current{nullptr};
    // The same instance as a weak handle, checked on the main thread.
    static inline engine::Handle<Loom> currentHandle_;
    // The scaled game time as last published on the main thread, for
    // callers on other threads.
    static inline std::atomic<float> publishedTime_{0};
    static inline std::mutex actionsLock_;
    static inline std::mutex delayedLock_;
    static inline std::vector<Action> _actions;
    static inline std::vector<DelayedQueueItem> _delayed;
    std::vector<DelayedQueueItem> _otherDelayed;
};

}  // namespace toolkit
