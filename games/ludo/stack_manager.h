#pragma once
// A stack of opened panels; nothing pushes onto it.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace ludo {

class StackManager : public engine::Component {
    PA_TYPE(StackManager, engine::Component)
  public:
    static engine::Handle<StackManager> instance;
    static inline std::vector<engine::Handle<engine::GameObject>> stack;

    void Awake() override;
    void AddOpenedPanelToStack(engine::GameObject* panel);
    // None, with a log line, when the stack is empty.
    engine::GameObject* GetLastOpenedPanelFromStackWithRemove();
    engine::GameObject* GetLastOpenedPanelFromStackWithoutRemove();
};

}  // namespace ludo
