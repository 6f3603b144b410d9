/*
 * Keeps opened panels in last-in, first-out order. The list is static and thus shared by all
 * StackManager objects; whichever wakes last becomes the instance and empties the list.
 */
#include "games/ludo/stack_manager.h"

#include "engine/core/type_builder.h"
#include "engine/log/log.h"

namespace ludo {

engine::Handle<StackManager> StackManager::instance;

PA_DEFINE_TYPE(StackManager, "StackManager", "ludo.StackManager") {}

void StackManager::Awake() {
    instance = this;
    stack.clear();  // panels of an earlier scene are gone
}

void StackManager::AddOpenedPanelToStack(engine::GameObject* panel) { stack.emplace_back(panel); }

engine::GameObject* StackManager::GetLastOpenedPanelFromStackWithRemove() {
    if (stack.empty()) {
        engine::Log::Info("No panel open right now");
        return nullptr;
    }
    // The entry is popped even if its handle yields no panel, so a null result does not prove that
    // the stack was empty.
    engine::GameObject* top = stack.back().Get();
    stack.pop_back();
    return top;
}

engine::GameObject* StackManager::GetLastOpenedPanelFromStackWithoutRemove() {
    if (stack.empty()) {
        engine::Log::Info("No panel open right now");
        return nullptr;
    }
    return stack.back().Get();
}

}  // namespace ludo
