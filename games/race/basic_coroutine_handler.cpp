/*
 * Turns callbacks into small coroutines that first wait and then call back, and starts each as a
 * task on a host component. The public methods only choose the coroutine and the host, and return
 * the task handle to the caller. A single live instance is kept in a static handle, which Awake
 * claims and OnDestroy gives up.
 */
#include "games/race/basic_coroutine_handler.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace race {

engine::Handle<BasicCoroutineHandler> BasicCoroutineHandler::Instance;

PA_DEFINE_TYPE(BasicCoroutineHandler, "BasicCoroutineHandler", "race.BasicCoroutineHandler") {}

namespace {

// The callback is taken by value in all these coroutines, because they outlive the call that
// created them and a reference would dangle after the first wait. An empty callback makes this a
// plain delay.
engine::Task Seconds(float time, std::function<void()> callback) {
    co_await engine::Wait::Seconds(time);
    if (callback) callback();
}

engine::Task EndOfFrame(std::function<void()> callback) {
    co_await engine::Wait::EndOfFrame();
    if (callback) callback();
}

engine::Task FixedStep(std::function<void()> callback) {
    co_await engine::Wait::FixedStep();
    if (callback) callback();
}

// The first call comes one frame after the start and already includes that frame's time. The
// callback keeps the loop going by returning true and must be callable; only the completion
// callback may be empty.
engine::Task While(BasicCoroutineHandler::CustomUpdateDelegate callback, std::function<void()> done) {
    float elapsed = 0;
    while (true) {
        co_await engine::Wait::NextFrame();
        elapsed += engine::World::Current().time().deltaTime;
        if (!callback(elapsed)) break;
    }
    if (done) done();
}

engine::Task Until(BasicCoroutineHandler::CustomWaitDelegate callback, std::function<void()> done) {
    // The wait comes before the test, so even a condition that is false from the start takes one
    // frame to complete.
    do co_await engine::Wait::NextFrame();
    while (callback());
    if (done) done();
}

engine::Task ForSeconds(float sec, std::function<void(float)> callback, std::function<void()> done) {
    float elapsed = 0;
    do {
        co_await engine::Wait::NextFrame();
        elapsed += engine::World::Current().time().deltaTime;
        // Capped so that the last call receives exactly the full duration: for 0.05 seconds at
        // 0.02 per frame the values are 0.02, 0.04 and 0.05. A duration of zero still gives one
        // call, with 0.
        callback(std::min(elapsed, sec));
    } while (sec > elapsed);
    if (done) done();
}

}  // namespace

void BasicCoroutineHandler::Awake() {
    // The first instance wins. A later one removes its whole game object, including other
    // components on it, and leaves the handle as it was.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void BasicCoroutineHandler::OnDestroy() {
    // A duplicate is destroyed as well, and must not clear the handle that belongs to the
    // surviving instance.
    if (Instance.Get() == this) Instance = nullptr;
}

engine::TaskHandle BasicCoroutineHandler::WaitForSeconds(float time, std::function<void()> callback) {
    return engine::StartTask(this, Seconds(time, std::move(callback)));
}
engine::TaskHandle BasicCoroutineHandler::WaitForEndOfFrame(std::function<void()> callback) {
    return engine::StartTask(this, EndOfFrame(std::move(callback)));
}
engine::TaskHandle BasicCoroutineHandler::WaitForFixedUpdate(std::function<void()> callback) {
    return engine::StartTask(this, FixedStep(std::move(callback)));
}
engine::TaskHandle BasicCoroutineHandler::UpdateWhile(CustomUpdateDelegate callback,
                                                      std::function<void()> onCompleted) {
    return engine::StartTask(this, While(std::move(callback), std::move(onCompleted)));
}
engine::TaskHandle BasicCoroutineHandler::WaitUntil(CustomWaitDelegate callback,
                                                    std::function<void()> onCompleted) {
    return engine::StartTask(this, Until(std::move(callback), std::move(onCompleted)));
}
engine::TaskHandle BasicCoroutineHandler::UpdateForSeconds(float sec, std::function<void(float)> callback,
                                                           std::function<void()> onCompleted) {
    return engine::StartTask(this, ForSeconds(sec, std::move(callback), std::move(onCompleted)));
}
// Static, so it works without an Instance; the task belongs to the given host instead.
engine::TaskHandle BasicCoroutineHandler::WaitForSecondsOn(engine::Component* host, float time,
                                                           std::function<void()> callback) {
    return engine::StartTask(host, Seconds(time, std::move(callback)));
}
engine::TaskHandle BasicCoroutineHandler::UpdateForSecondsOn(engine::Component* host, float sec,
                                                             std::function<void(float)> callback,
                                                             std::function<void()> onCompleted) {
    return engine::StartTask(host, ForSeconds(sec, std::move(callback), std::move(onCompleted)));
}

}  // namespace race
