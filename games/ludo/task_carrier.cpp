/*
 * Ties a coroutine's lifetime to a carrier object: the routine is wrapped in DestroyWhenComplete,
 * so running it and removing the carrier form one task.
 */
#include "games/ludo/task_carrier.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace ludo {

PA_DEFINE_TYPE(TaskCarrierInstance, "TaskCarrierInstance", "ludo.TaskCarrierInstance") {}

void TaskCarrierInstance::Awake() { engine::World::Current().KeepAcrossScenes(gameObject()); }

// A carrier serves one routine: the first to finish destroys the object under any other started on
// it.
void TaskCarrierInstance::ProcessWork(engine::Task routine) {
    engine::StartTask(this, DestroyWhenComplete(std::move(routine)));
}

engine::Task TaskCarrierInstance::DestroyWhenComplete(engine::Task routine) {
    // Destruction has to wait for this await, because the routine runs on the object being
    // destroyed.
    co_await std::move(routine);
    engine::Destroy(gameObject());
}

engine::TaskHandle TaskCarrier::StartTask(engine::Task routine) {
    engine::GameObject* carrier = engine::World::Current().CreateObject("TaskCarrier");
    auto* instance = carrier->AddComponent<TaskCarrierInstance>();
    return engine::StartTask(instance, instance->DestroyWhenComplete(std::move(routine)));
}

}  // namespace ludo
