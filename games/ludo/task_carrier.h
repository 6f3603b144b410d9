#pragma once
// Runs a task on an object of its own that survives scene loads, so that a
// download started by a panel finishes even when the panel's scene is gone;
// when the task ends, its object is destroyed and nothing is left behind.
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace ludo {

class TaskCarrierInstance : public engine::Component {
    PA_TYPE(TaskCarrierInstance, engine::Component)
  public:
    void Awake() override;
    // Runs the routine to its end on this carrier.
    void ProcessWork(engine::Task routine);
    // The routine, then the carrier's own object destroyed.
    engine::Task DestroyWhenComplete(engine::Task routine);
};

class TaskCarrier {
  public:
    // A new carrier object runs the routine.
    static engine::TaskHandle StartTask(engine::Task routine);
};

}  // namespace ludo
