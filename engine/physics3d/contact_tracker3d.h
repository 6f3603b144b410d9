#pragma once
// Turns each step's touching collider pairs into Enter, Stay and Exit
// callbacks. Pairs are keyed by the colliders' registration ids, so events
// of one step are delivered in a fixed order: exits of colliders that left
// the simulation first, then each pair in key order.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {

class Collider;
class ICollisionHandler;
class ITriggerHandler;

// The components that receive a collider's callbacks, by interface, in the
// order they are called.
struct ContactReceivers {
    std::vector<std::pair<Handle<Component>, ITriggerHandler*>> triggers;
    std::vector<std::pair<Handle<Component>, ICollisionHandler*>> collisions;
};

class ContactTracker3D {
  public:
    // A point between `a` and `b`; `normal` points from b towards a.
    void AddPoint(Collider* a, Collider* b, bool trigger, Vector3 point, Vector3 normal,
                  float separation, Vector3 velocityA, Vector3 velocityB);
    // Compares this step's pairs with the last step's and queues the events.
    void EndStep();
    // A collider left the simulation: its pairs end now, and the other side
    // receives Exit with the next delivery.
    void ColliderRemoved(const Collider& collider);
    void Deliver();
    void Clear();

    size_t touchingCount() const { return touching_.size(); }

  private:
    struct Point {
        Vector3 point;
        Vector3 normal;  // from second towards first
        float separation;
    };
    struct Pair {
        Handle<Collider> first;  // the lower id
        Handle<Collider> second;
        bool trigger = false;
        Vector3 velocityFirst;
        Vector3 velocitySecond;
        std::vector<Point> points;
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Pair pair;
    };
    using Key = std::pair<uint64_t, uint64_t>;

    void DeliverSide(const Event& event, Collider* self, Collider* other, bool selfIsFirst);
    static std::shared_ptr<const ContactReceivers> ReceiversOf(Collider& self);

    std::map<Key, Pair> current_;
    std::map<Key, Pair> touching_;
    std::vector<Event> removedExits_;
    std::vector<Event> stepEvents_;
};

}  // namespace engine
