/*
 * Start launches one coroutine, which waits, flips the target and repeats until the target is
 * gone.
 */
#include "app/demo/blinker.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace demo {

PA_DEFINE_TYPE(Blinker, "Blinker", "demo.Blinker") {
    b.Field("target", &Blinker::target);
    b.Field("interval", &Blinker::interval);
    b.Field("switches", &Blinker::switches);
}

void Blinker::Start() {
    if (!target) {
        engine::Log::Warning(ToString() + " has no target");
        return;
    }
    engine::StartTask(this, Blink());
}

engine::Task Blinker::Blink() {
    while (true) {
        co_await engine::Wait::Seconds(interval);
        // The target can go away during the wait, so the handle is tested again before it is used.
        if (!target) co_return;
        // The state is read afresh each round, so a switch made elsewhere is flipped as well.
        bool on = !target->activeSelf();
        target->SetActive(on);
        ++switches;
        engine::Log::Info(engine::Concat("Blinker switched ", target->name(), on ? " on" : " off"));
    }
}

}  // namespace demo
