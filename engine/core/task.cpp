/*
 * Runs coroutines as cooperative tasks: Start takes over a routine's frame and runs it to its
 * first wait, the wait is recorded on the task, and the Run methods resume the tasks whose wait is
 * over. Resume and RecordWait meet through current_, which names the task whose step is executing,
 * so a wait finds its task without being given it. Finish destroys the frame of a started task and
 * wakes the tasks waiting on it. Finished states stay in tasks_ until Prune, which each Run method
 * calls after its resumes.
 */
#include "engine/core/task.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/load_fast_paths.h"
#include "engine/log/log.h"

namespace engine {

// Returning the awaiting coroutine continues it directly when a nested task ends. With no
// continuation, the no-op handle gives control back to Resume, which then sees the root as done.
std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    if (h.promise().continuation) return h.promise().continuation;
    return std::noop_coroutine();
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

bool TaskHandle::IsRunning() const {
    // The handle does not keep the task's state alive: once the scheduler has dropped it, lock
    // gives null and the task reads as not running.
    auto s = state_.lock();
    return s && !s->finished;
}

void TaskHandle::Stop() const {
    auto s = state_.lock();
    if (!s || s->finished) return;
    if (World* w = World::CurrentOrNull()) w->tasks().Stop(s);
}

void TaskHandle::Awaiter::await_suspend(std::coroutine_handle<> h) {
    World::Current().tasks().RecordWait(h, WaitKind::OtherTask, 0, nullptr, target);
}

namespace Wait {

bool Awaitable::await_ready() const {
    // Condition waits do not suspend when already satisfied.
    if (kind == WaitKind::Predicate) return done && done();
    // Timed and frame waits suspend even for a zero duration, so Seconds(0) continues in a later
    // frame's task phase.
    return false;
}

void Awaitable::await_suspend(std::coroutine_handle<> h) {
    World& w = World::Current();
    double until = 0;
    // The wait is stored as an absolute deadline: Seconds(2) at time 10 is due from 12. The two
    // kinds read different clocks, and RunTaskPhase must compare each with the same one.
    if (kind == WaitKind::Seconds) until = w.time().time + value;
    if (kind == WaitKind::RealSeconds) until = w.time().unscaledTime + value;
    w.tasks().RecordWait(h, kind, until, done, nullptr);
}

Awaitable Seconds(float t) { return Awaitable{WaitKind::Seconds, t, nullptr}; }
Awaitable RealSeconds(float t) { return Awaitable{WaitKind::RealSeconds, t, nullptr}; }
Awaitable NextFrame() { return Awaitable{WaitKind::NextFrame, 0, nullptr}; }
Awaitable EndOfFrame() { return Awaitable{WaitKind::EndOfFrame, 0, nullptr}; }
Awaitable FixedStep() { return Awaitable{WaitKind::FixedStep, 0, nullptr}; }
Awaitable Until(std::function<bool()> condition) {
    return Awaitable{WaitKind::Predicate, 0, std::move(condition)};
}
Awaitable While(std::function<bool()> condition) {
    return Awaitable{WaitKind::Predicate, 0, [c = std::move(condition)] { return !c(); }};
}

}  // namespace Wait

TaskHandle TaskScheduler::Start(Component* host, Task routine) {
    // The frame is owned here from now on, so each way out must destroy it or leave it in a state.
    Task::Handle root = routine.Release();
    if (!root) return TaskHandle();
    if (!host || host->destroyed() || !host->gameObject()->activeInHierarchy()) {
        Log::Error(Concat("Coroutine couldn't be started because the the game object '",
                          host && !host->destroyed() ? host->name() : std::string("<none>"), "' is inactive!"));
        root.destroy();
        return TaskHandle();
    }
    auto state = std::make_shared<TaskState>();
    state->root = root;
    state->leaf = root;
    state->host = AnyHandle(host);
    state->hostObject = AnyHandle(host->gameObject());
    // Listed before the first step, because RecordWait searches tasks_ for the shared pointer if
    // that step waits on another task.
    tasks_.push_back(state);
    // A routine that never waits has finished before Start returns, and its handle then reports
    // that it is not running.
    Resume(state);
    return TaskHandle(state);
}

void TaskScheduler::RecordWait(std::coroutine_handle<> leaf, WaitKind kind, double until, std::function<bool()> done,
                               std::shared_ptr<TaskState> other) {
    TaskState* s = current_;
    if (!s) {
        Log::Error("A wait was used outside a task");
        return;
    }
    World& w = World::Current();
    // The innermost suspended coroutine, which may be a nested task's and not the root; Resume
    // continues from it.
    s->leaf = leaf;
    s->wait = kind;
    s->waitUntil = until;
    s->done = std::move(done);
    s->suspendFrame = w.time().frameCount;
    // Numbers this suspension uniquely: the phases resume in this order and use it to notice that
    // a task has moved on to another wait.
    s->suspendSeq = ++seq_;
    if (kind == WaitKind::OtherTask && other) {
        s->waitingOn = other;
        for (auto& t : tasks_)
            if (t.get() == s) other->waiters.push_back(t);
    }
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& state) {
    if (state->finished) return;
    // Steps nest when one starts a task or wakes a waiter, so the outer task is put back for its
    // later waits.
    TaskState* previous = current_;
    current_ = state.get();
    state->running = true;
    // Cleared before the step, as the step itself records the next wait.
    state->wait = WaitKind::None;
    state->waitingOn.reset();
    state->leaf.resume();
    state->running = false;
    current_ = previous;
    if (state->root.done()) {
        if (state->root.promise().error) {
            try {
                std::rethrow_exception(state->root.promise().error);
            } catch (const std::exception& e) {
                Object* host = state->host.GetObject();
                Log::Exception(Concat(host ? host->ToString() : std::string("<destroyed>"), " task: ", e.what()));
            } catch (...) {
                Log::Exception("task: unknown error");
            }
        }
        Finish(state);
    } else if (state->stopRequested) {
        // The stop came during the step; the frame is suspended now and can be destroyed.
        Finish(state);
    }
}

void TaskScheduler::Finish(const std::shared_ptr<TaskState>& state) {
    if (state->finished) return;
    // Set before the frame is destroyed, so that a destructor in it that stops this task returns
    // at once.
    state->finished = true;
    state->wait = WaitKind::None;
    if (state->root) {
        state->root.destroy();
        state->root = nullptr;
    }
    // Waiters resume at once, in the order they began to wait.
    auto waiters = state->waiters;
    state->waiters.clear();
    for (auto& weak : waiters)
        if (auto w = weak.lock())
            if (!w->finished && w->wait == WaitKind::OtherTask) Resume(w);
}

void TaskScheduler::Stop(const std::shared_ptr<TaskState>& state) {
    if (!state || state->finished) return;
    // A task can be stopped from within its own step, when its frame is still executing and must
    // not be destroyed.
    if (state->running) {
        state->stopRequested = true;  // finishes its current step, then is dropped
        return;
    }
    Finish(state);
}

namespace {
bool RunsOn(const TaskState& t, const AnyHandle& host, const Object* object) {
    return !t.finished && host.slot() == object->slot() && host.generation() == object->generation();
}
}  // namespace

// Stopping a task may resume others, so the stops walk a copy of the list.
// A scene's unload asks this of every object and component: with no task of
// theirs running (most often), the copy is not made, as it would stop none.
void TaskScheduler::StopAllOn(const Component* host) {
    if (g_loadFastPaths &&
        std::none_of(tasks_.begin(), tasks_.end(), [&](const auto& t) { return RunsOn(*t, t->host, host); }))
        return;
    auto list = tasks_;
    for (auto& t : list)
        if (RunsOn(*t, t->host, host)) Stop(t);
}

// Matches the host's game object, so this covers the tasks of all its components.
void TaskScheduler::StopAllOnObject(const GameObject* object) {
    if (g_loadFastPaths && std::none_of(tasks_.begin(), tasks_.end(),
                                        [&](const auto& t) { return RunsOn(*t, t->hostObject, object); }))
        return;
    auto list = tasks_;
    for (auto& t : list)
        if (RunsOn(*t, t->hostObject, object)) Stop(t);
}

void TaskScheduler::StopAll() {
    auto list = tasks_;
    for (auto& t : list) {
        t->running = false;
        Stop(t);
    }
    tasks_.clear();
}

void TaskScheduler::Prune() {
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](auto& t) { return t->finished; }), tasks_.end());
}

size_t TaskScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& t : tasks_)
        if (!t->finished) ++n;
    return n;
}

namespace {
template <typename Pred>
std::vector<std::pair<std::shared_ptr<TaskState>, uint64_t>> Due(const std::vector<std::shared_ptr<TaskState>>& tasks,
                                                                  Pred pred) {
    // Each entry holds the state and its suspension number, so tasks_ may change while the result
    // is walked. Numbers 7, 4, 9 run as 4, 7, 9.
    std::vector<std::pair<std::shared_ptr<TaskState>, uint64_t>> due;
    for (auto& t : tasks)
        if (!t->finished && !t->running && pred(*t)) due.emplace_back(t, t->suspendSeq);
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return due;
}
}  // namespace

void TaskScheduler::RunTaskPhase() {
    World& w = World::Current();
    const TimeState& time = w.time();
    auto due = Due(tasks_, [&](const TaskState& t) {
        // A wait begun in frame 10 is looked at from frame 11 on, whatever its kind.
        if (t.suspendFrame >= time.frameCount) return false;
        switch (t.wait) {
            case WaitKind::NextFrame: return true;
            case WaitKind::Seconds: return time.time >= t.waitUntil;
            case WaitKind::RealSeconds: return time.unscaledTime >= t.waitUntil;
            case WaitKind::Predicate: return true;  // polled below
            default: return false;
        }
    });
    for (auto& [t, seq] : due) {
        // An earlier task in this loop may have stopped or resumed this one. If 5 was noted and
        // the task now has 8, it is in a new wait, which this pass leaves alone.
        if (t->finished || t->suspendSeq != seq) continue;
        if (t->wait == WaitKind::Predicate) {
            bool over = false;
            bool failed = false;
            try {
                over = t->done && t->done();
            } catch (const std::exception& e) {
                Log::Exception(Concat("task condition: ", e.what()));
                failed = true;
            }
            if (failed) {
                // A condition that throws ends its task, which also resumes the tasks waiting on
                // it.
                Finish(t);
                continue;
            }
            if (!over) continue;
        }
        Resume(t);
    }
    Prune();
}

void TaskScheduler::RunEndOfFrame() {
    // Frames are not compared, so a task that suspended earlier in this frame resumes in it; one
    // that waits again is not in this list and stays for the next call.
    auto due = Due(tasks_, [](const TaskState& t) { return t.wait == WaitKind::EndOfFrame; });
    for (auto& [t, seq] : due)
        if (!t->finished && t->suspendSeq == seq) Resume(t);
    Prune();
}

// Every fixed-step waiter present at this step's resume point resumes: one
// that suspended inside this step's FixedUpdate gets this same step; one that
// suspends again while resuming waits for the next step.
void TaskScheduler::RunFixedStepWaits() {
    // A frame check as in RunTaskPhase would hold tasks back when several fixed steps fall in one
    // frame.
    auto due = Due(tasks_, [](const TaskState& t) { return t.wait == WaitKind::FixedStep; });
    for (auto& [t, seq] : due)
        if (!t->finished && t->suspendSeq == seq) Resume(t);
    Prune();
}

}  // namespace engine
