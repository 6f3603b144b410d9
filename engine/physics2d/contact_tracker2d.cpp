/*
 * Compares the pairs touching in this step with those of the last one and calls the matching
 * handlers on both sides. A step runs Begin, then Add for the touching pairs, then Finish, then
 * Deliver. Finish turns current_ into previous_ and queues events that point at touches inside the
 * maps, so those maps must stay unchanged until Deliver is done. Touches hold their colliders,
 * bodies and objects weakly, since these may be destroyed before or during delivery.
 */
#include "engine/physics2d/contact_tracker2d.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/collision_handlers2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

void ContactTracker2D::Begin() { current_.clear(); }

void ContactTracker2D::Add(Collider2D* a, Rigidbody2D* bodyA, Collider2D* b, Rigidbody2D* bodyB,
                           bool trigger, const std::vector<TouchPoint2D>& points) {
    // The lower creation id becomes side a, so a pair has one key whichever way it is reported.
    // Ids 7 and 3 give key (3, 7), and a normal of (0, 1) is stored as (0, -1); the relative
    // velocity flips with it.
    bool swap = a->creationId() > b->creationId();
    if (swap) {
        std::swap(a, b);
        std::swap(bodyA, bodyB);
    }
    Key key{a->creationId(), b->creationId()};
    // A pair reported more than once in a step shares one Touch: the sides come from the first
    // report, and the points of later ones are appended.
    auto [it, fresh] = current_.try_emplace(key);
    Touch& t = it->second;
    if (fresh) {
        auto side = [](Collider2D* c, Rigidbody2D* body) {
            // Without a body the owner is the collider's own object, which DeliverTo then collects
            // only once.
            GameObject* owner = body ? body->gameObject() : c->gameObject();
            return Side{Weak<Collider2D>(c), Weak<Rigidbody2D>(body), Weak<GameObject>(owner)};
        };
        t.a = side(a, bodyA);
        t.b = side(b, bodyB);
        t.trigger = trigger;
    }
    // One trigger report makes the whole pair a trigger, in whatever order the reports arrive.
    t.trigger = t.trigger || trigger;
    for (TouchPoint2D p : points) {
        if (swap) {
            p.normal = -p.normal;
            p.relativeVelocity = -p.relativeVelocity;
        }
        t.points.push_back(p);
    }
}

void ContactTracker2D::Finish() {
    // Both maps are ordered by key, so one merge walk yields pair order.
    events_.clear();
    ended_.clear();
    auto old = previous_.begin();
    auto now = current_.begin();
    // An ended touch moves to ended_ because its node in the old map is cleared below, while the
    // Exit event still needs an address that lasts.
    auto end = [this](std::map<Key, Touch>::iterator it) {
        auto at = ended_.emplace(it->first, std::move(it->second)).first;
        events_.push_back({Phase::Exit, &at->second});
    };
    // With old pairs (1,2), (1,4) and new pairs (1,3), (1,4), the walk queues Exit for (1,2),
    // Enter for (1,3) and Stay for (1,4).
    while (old != previous_.end() || now != current_.end()) {
        if (now == current_.end() || (old != previous_.end() && old->first < now->first)) {
            end(old++);
        } else if (old == previous_.end() || now->first < old->first) {
            events_.push_back({Phase::Enter, &now->second});
            ++now;
        } else {
            // A pair that turned from trigger to solid (or back) starts over.
            if (old->second.trigger != now->second.trigger) {
                // Exit carries the old trigger flag and Enter the new one, so each event reaches
                // the handler interface of its own kind.
                end(old);
                events_.push_back({Phase::Enter, &now->second});
            } else {
                events_.push_back({Phase::Stay, &now->second});
            }
            ++old;
            ++now;
        }
    }
    previous_.swap(current_);  // nodes keep their addresses
    current_.clear();
}

void ContactTracker2D::Deliver() {
    std::vector<Event> events;
    // Taking the queue out first leaves events_ empty while callbacks run. The side with the lower
    // creation id hears each event first.
    events.swap(events_);
    for (const Event& e : events) {
        DeliverTo(e.phase, *e.touch, true);
        DeliverTo(e.phase, *e.touch, false);
    }
}

namespace {

// Which handler interfaces a concrete type implements, so that the common
// case (a component with neither) costs no dynamic_cast.
struct HandlerKinds {
    bool collision;
    bool trigger;
};
HandlerKinds KindsOf(Component* c) {
    // Keyed by the type's identity; looked up, never walked.
    static std::unordered_map<const std::type_info*, HandlerKinds> cache;
    // typeid on the dereferenced component gives its concrete type, so the casts below run once
    // per type and not once per component.
    const std::type_info* type = &typeid(*c);
    auto it = cache.find(type);
    if (it == cache.end())
        it = cache
                 .emplace(type, HandlerKinds{dynamic_cast<ICollisionHandler2D*>(c) != nullptr,
                                             dynamic_cast<ITriggerHandler2D*>(c) != nullptr})
                 .first;
    return it->second;
}

}  // namespace

// Gathers the receivers of one side first, then calls them. The list is fixed before the first
// callback, so a component added by a handler does not hear this event.
void ContactTracker2D::DeliverTo(Phase phase, const Touch& touch, bool sideA) {
    const Side& self = sideA ? touch.a : touch.b;
    const Side& other = sideA ? touch.b : touch.a;
    Collider2D* own = self.collider.Get();
    if (!own) return;  // a destroyed side gets nothing

    // The collider's object, then the body's object when it differs; each
    // component once, woken, on an active object, enabled or not.
    std::vector<Component*> receivers;
    auto collect = [&](GameObject* g) {
        if (!g || g->destroyed() || !g->activeInHierarchy()) return;
        for (auto& c : g->components()) {
            if (!c->ReceivesCallbacks()) continue;
            HandlerKinds k = KindsOf(c.get());
            if (!(touch.trigger ? k.trigger : k.collision)) continue;
            // When the collider sits on the body's own object, both collect calls visit the same
            // components; this test keeps each to one call.
            if (std::find(receivers.begin(), receivers.end(), c.get()) == receivers.end())
                receivers.push_back(c.get());
        }
    };
    collect(own->gameObject());
    collect(self.bodyObject.Get());
    if (receivers.empty()) return;
    // Checked again before each call, because an earlier receiver may have destroyed or
    // deactivated a later one.
    auto live = [](Component* c) {
        return !c->destroyed() && c->awoken() && c->gameObject()->activeInHierarchy();
    };
    Collider2D* otherCollider = other.collider.Get();

    if (touch.trigger) {
        for (Component* c : receivers) {
            if (!live(c)) continue;
            // Cannot be null: collect kept only components whose type implements the interface
            // chosen by touch.trigger.
            auto* h = dynamic_cast<ITriggerHandler2D*>(c);
            // Worked out anew for each receiver, since the one before may have destroyed the other
            // collider.
            Collider2D* arg =
                otherCollider && !otherCollider->destroyed() ? otherCollider : nullptr;
            switch (phase) {
                case Phase::Enter:
                    World::Guard(c, "OnTriggerEnter2D", [&] { h->OnTriggerEnter2D(arg); });
                    break;
                case Phase::Stay:
                    World::Guard(c, "OnTriggerStay2D", [&] { h->OnTriggerStay2D(arg); });
                    break;
                case Phase::Exit:
                    World::Guard(c, "OnTriggerExit2D", [&] { h->OnTriggerExit2D(arg); });
                    break;
            }
        }
        return;
    }

    Collision2D collision;
    collision.collider = otherCollider;
    collision.otherCollider = own;
    collision.rigidbody = other.body.Get();
    collision.otherRigidbody = self.body.Get();
    collision.gameObject = otherCollider ? otherCollider->gameObject() : nullptr;
    collision.transform = otherCollider ? otherCollider->transform() : nullptr;
    // Stored points run from a to b; the receiver wants them from the other side towards itself.
    float sign = sideA ? -1.0f : 1.0f;
    if (phase != Phase::Exit) {
        // For a stored normal of (0, 1), side a receives (0, -1) and side b receives (0, 1). The
        // velocity takes the opposite sign: b minus a is already other minus self for side a, and
        // is negated for side b.
        for (const TouchPoint2D& p : touch.points)
            collision.contacts.push_back(
                {p.point, p.normal * sign, p.relativeVelocity * -sign, p.separation});
        // The first point stands for the whole collision; with no points the velocity keeps its
        // default.
        if (!collision.contacts.empty())
            collision.relativeVelocity = collision.contacts.front().relativeVelocity;
    }
    for (Component* c : receivers) {
        if (!live(c)) continue;
        auto* h = dynamic_cast<ICollisionHandler2D*>(c);
        switch (phase) {
            case Phase::Enter:
                World::Guard(c, "OnCollisionEnter2D", [&] { h->OnCollisionEnter2D(collision); });
                break;
            case Phase::Stay:
                World::Guard(c, "OnCollisionStay2D", [&] { h->OnCollisionStay2D(collision); });
                break;
            case Phase::Exit:
                World::Guard(c, "OnCollisionExit2D", [&] { h->OnCollisionExit2D(collision); });
                break;
        }
    }
}

}  // namespace engine
