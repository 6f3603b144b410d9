/*
 * Keeps a table of behaviour factories by name and makes a new instance on each request.
 */
#include "engine/anim/state_machine_behaviour.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, StateMachineBehaviours::Factory>& Factories() {
    // Built on first use, so registration from static initialisers works in whatever order they
    // run.
    static std::map<std::string, StateMachineBehaviours::Factory> factories;
    return factories;
}
}  // namespace

void StateMachineBehaviours::Register(const std::string& name, Factory factory) {
    // Registering a name again replaces its factory.
    Factories()[name] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviours::Create(const std::string& name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

}  // namespace engine
