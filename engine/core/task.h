#pragma once
// Cooperative tasks: C++20 coroutines owned by a host component and resumed
// by the frame loop. A routine is any function returning engine::Task:
//
//   engine::Task Blink() {
//       co_await engine::Wait::Seconds(0.5f);
//       ...
//   }
//   StartTask(this, Blink());
//
// `co_await SubRoutine()` runs a sub-routine inline (it stops with its
// parent); `co_await handle` waits for a task started separately.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/core/handle.h"

namespace engine {

class Component;
class GameObject;
struct TaskState;

class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    ~Task();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Inline await of a sub-routine.
    struct InlineAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
        ~InlineAwaiter() {
            if (child) child.destroy();
        }
    };
    InlineAwaiter operator co_await() && { return InlineAwaiter{Release()}; }

private:
    Handle handle_;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Predicate, OtherTask };

struct TaskState {
    Task::Handle root;
    std::coroutine_handle<> leaf;
    AnyHandle host;
    AnyHandle hostObject;
    WaitKind wait = WaitKind::None;
    double waitUntil = 0;
    std::function<bool()> done;  // predicate waits: true when the wait is over
    std::shared_ptr<TaskState> waitingOn;
    int64_t suspendFrame = 0;
    uint64_t suspendSeq = 0;
    bool finished = false;
    bool stopRequested = false;
    bool running = false;
    std::vector<std::weak_ptr<TaskState>> waiters;
};

// What StartTask returns: a weak reference to a running task.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    void Stop() const;
    std::shared_ptr<TaskState> state() const { return state_.lock(); }
    explicit operator bool() const { return IsRunning(); }

    struct Awaiter {
        std::shared_ptr<TaskState> target;
        bool await_ready() const noexcept { return !target || target->finished; }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_.lock()}; }

private:
    std::weak_ptr<TaskState> state_;
};

namespace Wait {

struct Awaitable {
    WaitKind kind;
    double value = 0;
    std::function<bool()> done;
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

// Scaled seconds; held at time scale 0. t <= 0 means the next frame.
Awaitable Seconds(float t);
// Unscaled seconds; runs at time scale 0.
Awaitable RealSeconds(float t);
Awaitable NextFrame();
// The end of this frame when suspended before that phase, else of the next.
Awaitable EndOfFrame();
// After the physics and contact callbacks of the next fixed step.
Awaitable FixedStep();
// Checked at once, then once a frame.
Awaitable Until(std::function<bool()> condition);
Awaitable While(std::function<bool()> condition);

}  // namespace Wait

class TaskScheduler {
public:
    TaskHandle Start(Component* host, Task routine);
    void Stop(const std::shared_ptr<TaskState>& state);
    void StopAllOn(const Component* host);
    void StopAllOnObject(const GameObject* object);
    void StopAll();

    void RunTaskPhase();
    void RunEndOfFrame();
    void RunFixedStepWaits();

    TaskState* current() const { return current_; }
    void RecordWait(std::coroutine_handle<> leaf, WaitKind kind, double until, std::function<bool()> done,
                    std::shared_ptr<TaskState> other);
    size_t RunningCount() const;

private:
    void Resume(const std::shared_ptr<TaskState>& state);
    void Finish(const std::shared_ptr<TaskState>& state);
    void Prune();
    std::vector<std::shared_ptr<TaskState>> tasks_;
    TaskState* current_ = nullptr;
    uint64_t seq_ = 0;
};

}  // namespace engine
