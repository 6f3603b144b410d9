#include "toolkit/loom.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/core/world_threads.h"
#include "engine/log/log.h"

namespace toolkit {

PA_DEFINE_TYPE(Loom, "Loom", "toolkit.Loom") {}

namespace {
std::thread::id& MainThread() {
    static std::thread::id id = std::this_thread::get_id();
    return id;
}

// Counts a background action as running until its job is gone: run, failed,
// or dropped unrun by a pool that shut down.
class RunningCount {
  public:
    explicit RunningCount(std::atomic<int>& count) : count_(count) {}
    RunningCount(const RunningCount&) = delete;
    ~RunningCount() { --count_; }

  private:
    std::atomic<int>& count_;
};
}  // namespace

bool Loom::OnMainThread() { return std::this_thread::get_id() == MainThread(); }

void Loom::Register(Loom* loom) {
    _current = loom;
    currentHandle_ = loom;
    engine::WorldThreads& threads = engine::World::Current().threads();
    bool otherWorld;
    {
        std::lock_guard<std::mutex> lock(threadsLock_);
        otherWorld = threads_.queue != threads.sharedMainThread();
        threads_ = {threads.sharedMainThread(), threads.sharedClock(), threads.sharedWorkers()};
    }
    if (otherWorld) {
        // Delays counted on a world that is gone never come due in this one.
        std::lock_guard<std::mutex> lock(delayedLock_);
        _delayed.clear();
    }
}

Loom::Threads Loom::CurrentThreads() {
    std::lock_guard<std::mutex> lock(threadsLock_);
    return threads_;
}

Loom* Loom::Current() {
    Initialize();
    return _current.load();
}

void Loom::Initialize() {
    if (!OnMainThread()) return;  // scenes are touched on the main thread only
    if (!currentHandle_) _current = nullptr;  // an instance of a world that is gone
    if (_current.load()) return;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    if (auto* found = dynamic_cast<Loom*>(world->FindObjectOfType(Loom::StaticType()))) {
        Register(found);
        return;
    }
    world->CreateObject("Loom")->AddComponent<Loom>();
}

void Loom::OnEnable() {
    (void)MainThread();
    Loom* registered = _current.load();
    if (registered && registered != this && currentHandle_) {
        engine::Log::Info("Destroying other instance of LOOM on " + gameObject()->name());
        engine::World::Current().Destroy(this);
        return;
    }
    Register(this);
}

void Loom::OnDisable() {
    Loom* self = this;
    _current.compare_exchange_strong(self, nullptr);
}

void Loom::QueueOnMainThread(Action action, float seconds) {
    if (OnMainThread() && !currentHandle_) _current = nullptr;
    if (!_current.load()) {
        if (OnMainThread()) engine::Log::Error("Missing Loom GO");  // the log is the main thread's
        return;
    }
    Threads threads = CurrentThreads();
    if (seconds != 0 && !std::isnan(seconds)) {
        float due = static_cast<float>(threads.clock->time()) + seconds;
        std::lock_guard<std::mutex> lock(delayedLock_);
        _delayed.push_back({due, std::move(action)});
    } else {
        threads.queue->Post(std::move(action));
    }
}

void Loom::QueueDelayed(Action action, float seconds) {
    Loom* loom = currentHandle_.Get();
    if (!loom) {
        engine::Log::Error("Missing Loom GO");
        return;
    }
    loom->_otherDelayed.push_back({static_cast<float>(engine::World::Current().time().time) + seconds, std::move(action)});
}

void Loom::RunAsync(Action action) {
    Initialize();
    while (numThreads.load() >= MAX_THREADS) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++numThreads;
    auto counted = std::make_shared<RunningCount>(numThreads);
    std::shared_ptr<engine::WorkerPool> workers = CurrentThreads().workers;
    // Off the main thread before any instance was registered there is no pool
    // to run on; the action is dropped (and no longer counted).
    if (!workers) return;
    // A failure is swallowed by the pool; the count drops once the job is gone.
    workers->Submit([action = std::move(action), counted = std::move(counted)] { action(); });
}

void Loom::Update() {
    float now = static_cast<float>(engine::World::Current().time().time);
    std::vector<DelayedQueueItem> due;
    {
        std::lock_guard<std::mutex> lock(delayedLock_);
        for (auto it = _delayed.begin(); it != _delayed.end();) {
            if (it->time <= now) {
                due.push_back(std::move(*it));
                it = _delayed.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& d : due) d.action();
    for (int i = static_cast<int>(_otherDelayed.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(_otherDelayed.size())) continue;
        if (now >= _otherDelayed[static_cast<size_t>(i)].time) {
            Action a = _otherDelayed[static_cast<size_t>(i)].action;
            _otherDelayed.erase(_otherDelayed.begin() + i);
            a();
        }
    }
}

}  // namespace toolkit
