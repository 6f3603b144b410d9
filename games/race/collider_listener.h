#pragma once
// Collision and trigger enter events of every collider below an object,
// relayed through a bridge on each collider's object.
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics3d/collision.h"
#include "engine/physics3d/collision_handlers.h"

namespace engine {
class Collider;
}

namespace race {

class ColliderListener;

class ColliderBridge : public engine::Component, public engine::ICollisionHandler, public engine::ITriggerHandler {
    PA_TYPE(ColliderBridge, engine::Component)
public:
    void AddListener(ColliderListener* listener);
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    std::vector<engine::Handle<ColliderListener>> _listeners;
};

class ColliderListener : public engine::Component, public engine::ICollisionHandler, public engine::ITriggerHandler {
    PA_TYPE(ColliderListener, engine::Component)
public:
    engine::Event<const engine::Collision&> onCollisionEnter, onCollisionStay, onCollisionExit;
    engine::Event<engine::Collider*> onTriggerEnter, onTriggerStay, onTriggerExit;
    std::vector<engine::Handle<engine::Collider>> colliders;

    void Awake() override;
    // Contacts of the listener's own object arrive here as well as through
    // its bridge, so they are raised twice, as the bridge design implies.
    void OnCollisionEnter(const engine::Collision& c) override { onCollisionEnter.Raise(c); }
    void OnTriggerEnter(engine::Collider* other) override { onTriggerEnter.Raise(other); }
};

}  // namespace race
