#pragma once
// Turns the pairs touching after each step into Enter, Stay and Exit
// callbacks. The touching set of a step is compared with the previous one,
// so a pair that stops appearing for any reason (separation, a disabled,
// deactivated or destroyed side, a new filter) ends with Exit. Events are
// kept in pair order (lower creation id first) and delivered after the step.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/vector.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

// One contact point of a pair (a, b): the normal points from a to b and the
// relative velocity is b's minus a's.
struct TouchPoint2D {
    Vector2 point;
    Vector2 normal;
    Vector2 relativeVelocity;
    float separation = 0;
};

class ContactTracker2D {
  public:
    // Starts collecting the pairs of a new step.
    void Begin();
    // Adds a touching pair; points of a pair already added are appended.
    void Add(Collider2D* a, Rigidbody2D* bodyA, Collider2D* b, Rigidbody2D* bodyB, bool trigger,
             const std::vector<TouchPoint2D>& points);
    // Compares with the previous step and queues the callbacks.
    void Finish();
    // Runs the queued callbacks, each inside the callback guard.
    void Deliver();
    size_t touchingCount() const { return previous_.size(); }
    // Nothing touched at the last step and nothing waits to be delivered:
    // a step that adds no pair would leave every callback as it is.
    bool idle() const { return previous_.empty() && events_.empty(); }

  private:
    // A weak reference that reads as none once its target is destroyed,
    // without the cost of a checked cast on every read.
    template <typename T>
    struct Weak {
        AnyHandle handle;
        T* pointer = nullptr;
        Weak() = default;
        explicit Weak(T* p) : handle(p), pointer(p) {}
        T* Get() const { return pointer && handle.GetObject() ? pointer : nullptr; }
    };
    struct Side {
        Weak<Collider2D> collider;
        Weak<Rigidbody2D> body;
        Weak<GameObject> bodyObject;
    };
    struct Touch {
        Side a, b;
        bool trigger = false;
        std::vector<TouchPoint2D> points;  // oriented from a to b
    };
    enum class Phase { Enter, Stay, Exit };
    // The touch lives in previous_ (Enter, Stay) or ended_ (Exit) until the
    // next step; map nodes do not move.
    struct Event {
        Phase phase;
        const Touch* touch;
    };
    using Key = std::pair<uint64_t, uint64_t>;

    void DeliverTo(Phase phase, const Touch& touch, bool sideA);

    std::map<Key, Touch> previous_, current_, ended_;
    std::vector<Event> events_;
};

}  // namespace engine
