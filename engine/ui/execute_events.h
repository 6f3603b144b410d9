#pragma once
// Sends one event to the handlers on an object, or to the nearest object up
// the hierarchy that handles it. Handlers run inside the callback guard.
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/event_interfaces.h"

namespace engine::ExecuteEvents {

template <typename H>
using EventFunction = void (H::*)(PointerEventData&);

template <typename H>
bool CanHandle(const GameObject* object) {
    if (!object || object->destroyed()) return false;
    for (auto& c : object->components())
        if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The handlers on `object` itself; true when one ran.
template <typename H>
bool Execute(GameObject* object, PointerEventData& data, EventFunction<H> fn) {
    if (!object || object->destroyed() || !object->activeInHierarchy()) return false;
    std::vector<Handle<Component>> targets;
    for (auto& c : object->components())
        if (!c->destroyed() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    bool ran = false;
    for (auto& h : targets) {
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        H* handler = dynamic_cast<H*>(c);
        World::Guard(c, "UI event", [&] { (handler->*fn)(data); });
        ran = true;
    }
    return ran;
}

template <typename H>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* g = object; g; g = g->parent())
        if (CanHandle<H>(g)) return g;
    return nullptr;
}

// Bubbles up to the nearest handler; returns the object that handled it.
template <typename H>
GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data, EventFunction<H> fn) {
    GameObject* handler = GetEventHandler<H>(object);
    if (handler) Execute<H>(handler, data, fn);
    return handler;
}

}  // namespace engine::ExecuteEvents
