#include "toolkit/loom.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace toolkit {

PA_DEFINE_TYPE(Loom, "Loom", "toolkit.Loom") {}

namespace {
std::thread::id& MainThread() {
    static std::thread::id id = std::this_thread::get_id();
    return id;
}
}  // namespace

bool Loom::OnMainThread() { return std::this_thread::get_id() == MainThread(); }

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
        _current = found;
        currentHandle_ = found;
        return;
    }
    world->CreateObject("Loom")->AddComponent<Loom>();
}

void Loom::OnEnable() {
    (void)MainThread();
    Loom* registered = _current.load();
    if (registered && registered != this) {
        engine::Log::Info("Destroying other instance of LOOM on " + gameObject()->name());
        engine::World::Current().Destroy(this);
        return;
    }
    _current = this;
    currentHandle_ = this;
    publishedTime_ = static_cast<float>(engine::World::Current().time().time);
}

void Loom::OnDisable() {
    Loom* self = this;
    _current.compare_exchange_strong(self, nullptr);
}

void Loom::QueueOnMainThread(Action action, float seconds) {
    if (OnMainThread() && !currentHandle_) _current = nullptr;
    if (!_current.load()) {
        engine::Log::Error("Missing Loom GO");
        return;
    }
    if (seconds != 0 && !std::isnan(seconds)) {
        std::lock_guard<std::mutex> lock(delayedLock_);
        _delayed.push_back({publishedTime_.load() + seconds, std::move(action)});
    } else {
        std::lock_guard<std::mutex> lock(actionsLock_);
        _actions.push_back(std::move(action));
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
    std::thread([action = std::move(action)] { RunAction(action); }).detach();
}

void Loom::RunAction(const Action& action) {
    try {
        action();
    } catch (...) {
        // A background action's failure stays with it.
    }
    --numThreads;
}

void Loom::Update() {
    float now = static_cast<float>(engine::World::Current().time().time);
    publishedTime_ = now;
    std::vector<Action> current;
    {
        std::lock_guard<std::mutex> lock(actionsLock_);
        current.swap(_actions);
    }
    for (const Action& a : current) a();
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
