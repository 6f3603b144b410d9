#pragma once
// Code attached to animator states. Controllers name behaviours; each
// animator gets its own instances, made from the factories registered here.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator_state_info.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

class StateMachineBehaviours {
  public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    // Per behaviour class, for the program's life (like component types).
    static void Register(const std::string& name, Factory factory);
    // None when no behaviour of that name is registered.
    static std::unique_ptr<StateMachineBehaviour> Create(const std::string& name);

    template <typename T>
    static void Register(const std::string& name) {
        Register(name, [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
    }
};

}  // namespace engine
