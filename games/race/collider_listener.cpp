/*
 * Lets one object hear contacts of the colliders below it. ColliderListener scans for colliders as
 * it wakes and registers itself with a ColliderBridge on each child object that holds one; the
 * bridge then raises the listener's events when that child is touched.
 */
#include "games/race/collider_listener.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics3d/collider.h"

namespace race {

PA_DEFINE_TYPE(ColliderBridge, "ColliderBridge", "race.ColliderBridge") {}
PA_DEFINE_TYPE(ColliderListener, "ColliderListener", "race.ColliderListener") {}

void ColliderBridge::AddListener(ColliderListener* listener) { _listeners.emplace_back(listener); }

void ColliderBridge::OnCollisionEnter(const engine::Collision& c) {
    // Iterates over a copy, because a handler may add a listener and so reallocate the list;
    // destroyed listeners are skipped through their handles.
    auto listeners = _listeners;
    for (auto& l : listeners)
        if (l && l->gameObject() != gameObject()) l->onCollisionEnter.Raise(c);
}

void ColliderBridge::OnTriggerEnter(engine::Collider* other) {
    auto listeners = _listeners;
    for (auto& l : listeners)
        if (l && l->gameObject() != gameObject()) l->onTriggerEnter.Raise(other);
}

void ColliderListener::Awake() {
    colliders.clear();
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(false)) {
        colliders.emplace_back(c);
        engine::GameObject* go = c->gameObject();
        // The listener's own object needs no bridge, as its contacts reach the listener's handlers
        // directly.
        if (go == gameObject()) continue;
        ColliderBridge* bridge = go->GetComponent<ColliderBridge>();
        if (!bridge) bridge = go->AddComponent<ColliderBridge>();
        bridge->AddListener(this);
    }
}

}  // namespace race
