/*
 * Collects the contact points of a step into pairs, compares them with the pairs of the step
 * before and calls the handlers on both sides. AddPoint fills current_, EndStep turns the
 * difference to touching_ into queued events, and Deliver hands them out. Colliders that leave
 * between steps have their pairs ended through ColliderRemoved, which uses a separate queue that
 * is delivered first. Events hold handles rather than pointers, because callbacks can destroy
 * objects while later events still wait.
 */
#include "engine/physics3d/contact_tracker3d.h"

#include <functional>
#include <memory>

#include "engine/core/world.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/collision_handlers.h"
#include "engine/physics3d/fast_paths.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

namespace {

// A collider that still takes part in the simulation.
bool Registered(const Collider* c) { return c && !c->destroyed() && c->isActiveAndEnabled(); }

// The woken components of the collider's object, then of its body's object.
std::vector<Handle<Component>> Receivers(const Collider& self) {
    std::vector<Handle<Component>> out;
    std::vector<const GameObject*> objects{self.gameObject()};
    // A body on the collider's own object is not added again, otherwise its components would be
    // called twice for one event.
    if (Rigidbody* body = self.attachedRigidbody())
        if (body->gameObject() != self.gameObject()) objects.push_back(body->gameObject());
    for (const GameObject* go : objects)
        for (const auto& c : go->components())
            if (c->ReceivesCallbacks()) out.emplace_back(c.get());
    return out;
}

// Asked just before each call, since the receiver list is built earlier and a previous callback
// may have destroyed or deactivated the component.
bool CanReceive(const Component* c) {
    return c && !c->destroyed() && c->awoken() && c->gameObject() &&
           c->gameObject()->activeInHierarchy();
}

}  // namespace

void ContactTracker3D::AddPoint(Collider* a, Collider* b, bool trigger, Vector3 point,
                                Vector3 normal, float separation, Vector3 velocityA,
                                Vector3 velocityB) {
    // The lower id always becomes first, so both argument orders reach the same pair. With a's id
    // 7 and b's id 3 the key is {3, 7}, b is first, and the normal is negated to point from 7
    // towards 3.
    bool aFirst = a->id_ < b->id_;
    Key key = aFirst ? Key{a->id_, b->id_} : Key{b->id_, a->id_};
    auto [it, added] = current_.try_emplace(key);
    Pair& pair = it->second;
    // Later points of the same pair add only themselves; the velocities and the trigger flag stay
    // those of the first point.
    if (added) {
        pair.first = Handle<Collider>(aFirst ? a : b);
        pair.second = Handle<Collider>(aFirst ? b : a);
        pair.trigger = trigger;
        pair.velocityFirst = aFirst ? velocityA : velocityB;
        pair.velocitySecond = aFirst ? velocityB : velocityA;
    }
    // A trigger pair stores no points, but its entry in current_ still makes it count as touching.
    if (!trigger) pair.points.push_back({point, aFirst ? normal : -normal, separation});
}

void ContactTracker3D::EndStep() {
    // Walk both ordered maps together so that every key is visited once, in order.
    auto now = current_.begin();
    // For example, with (1,2) and (1,5) now and (1,2) and (2,3) before, this queues Stay for
    // (1,2), Enter for (1,5) and Exit for (2,3).
    auto was = touching_.begin();
    while (now != current_.end() || was != touching_.end()) {
        if (was == touching_.end() || (now != current_.end() && now->first < was->first)) {
            stepEvents_.push_back({Kind::Enter, now->second});
            ++now;
        } else if (now == current_.end() || was->first < now->first) {
            stepEvents_.push_back({Kind::Exit, was->second});
            stepEvents_.back().pair.points.clear();
            ++was;
        } else {
            // The Exit carries the old pair and the Enter the new one, so each goes to the handler
            // interface that matches its own trigger flag.
            if (now->second.trigger != was->second.trigger) {
                // A collider turned into a trigger or back: one contact ends, the other begins.
                stepEvents_.push_back({Kind::Exit, was->second});
                stepEvents_.back().pair.points.clear();
                stepEvents_.push_back({Kind::Enter, now->second});
            } else {
                stepEvents_.push_back({Kind::Stay, now->second});
            }
            ++now;
            ++was;
        }
    }
    // This step's pairs become the baseline for the next comparison, and the old ones are dropped
    // so that AddPoint starts from an empty map.
    touching_.swap(current_);
    current_.clear();
}

void ContactTracker3D::ColliderRemoved(const Collider& collider) {
    for (auto it = touching_.begin(); it != touching_.end();) {
        // The collider can be on either side of a key, so the whole map is searched. Erasing the
        // pair here also keeps the next EndStep from queuing a second Exit for it.
        if (it->first.first == collider.id_ || it->first.second == collider.id_) {
            removedExits_.push_back({Kind::Exit, it->second});
            removedExits_.back().pair.points.clear();
            it = touching_.erase(it);
        } else {
            ++it;
        }
    }
}

void ContactTracker3D::Deliver() {
    std::vector<Event> events;
    // The queues are emptied into a local list before any callback runs. A callback that removes a
    // collider adds to removedExits_, and that Exit then waits for the next Deliver instead of
    // changing the list being walked.
    events.swap(removedExits_);
    for (auto& e : stepEvents_) events.push_back(std::move(e));
    stepEvents_.clear();
    for (const Event& e : events) {
        // Handles are resolved anew for each side, as the first side's callbacks may have
        // destroyed either collider.
        DeliverSide(e, e.pair.first.Get(), e.pair.second.Get(), true);
        DeliverSide(e, e.pair.second.Get(), e.pair.first.Get(), false);
    }
}

std::shared_ptr<const ContactReceivers> ContactTracker3D::ReceiversOf(Collider& self) {
    const uint64_t hierarchy = epochs::Hierarchy();
    // The hierarchy count stands for the whole list: while it is unchanged, the component walk and
    // the casts below are skipped.
    if (g_physics3dFastPaths && self.receivers_ && self.receiversHierarchy_ == hierarchy)
        return self.receivers_;
    auto list = std::make_shared<ContactReceivers>();
    for (const Handle<Component>& handle : Receivers(self)) {
        Component* c = handle.Get();
        // A component with both interfaces goes into both lists. The handle is kept beside the
        // interface pointer because that pointer alone cannot tell whether the component still
        // exists.
        if (auto* h = dynamic_cast<ITriggerHandler*>(c)) list->triggers.emplace_back(handle, h);
        if (auto* h = dynamic_cast<ICollisionHandler*>(c)) list->collisions.emplace_back(handle, h);
    }
    self.receivers_ = list;
    self.receiversHierarchy_ = hierarchy;
    return list;
}

void ContactTracker3D::DeliverSide(const Event& e, Collider* self, Collider* other,
                                   bool selfIsFirst) {
    // Exit goes to the live side only; Enter and Stay need both sides.
    if (!Registered(self)) return;
    // On Exit the other side may be gone, so other can be null from here on.
    if (e.kind != Kind::Exit && !Registered(other)) return;
    // Held for the whole delivery: a callback may change the hierarchy.
    const std::shared_ptr<const ContactReceivers> receivers = ReceiversOf(*self);

    if (e.pair.trigger) {
        if (receivers->triggers.empty()) return;
        const char* what = e.kind == Kind::Enter  ? "OnTriggerEnter"
                           : e.kind == Kind::Stay ? "OnTriggerStay"
                                                  : "OnTriggerExit";
        Handle<Collider> otherHandle(other);
        for (const auto& [handle, h] : receivers->triggers) {
            Component* c = handle.Get();
            if (!CanReceive(c)) continue;
            ITriggerHandler* handler = h;
            World::Guard(c, what, [&] {
                // Resolved again for every handler, since an earlier one may have destroyed the
                // other collider.
                Collider* o = otherHandle.Get();
                if (e.kind == Kind::Enter)
                    handler->OnTriggerEnter(o);
                else if (e.kind == Kind::Stay)
                    handler->OnTriggerStay(o);
                else
                    handler->OnTriggerExit(o);
            });
        }
        return;
    }

    if (receivers->collisions.empty()) return;
    const char* what = e.kind == Kind::Enter  ? "OnCollisionEnter"
                       : e.kind == Kind::Stay ? "OnCollisionStay"
                                              : "OnCollisionExit";
    // Built once and shared by all receivers on this side.
    Collision collision;
    collision.thisCollider = self;
    collision.collider = other;
    if (other) {
        collision.rigidbody = other->attachedRigidbody();
        collision.gameObject = other->gameObject();
        collision.transform = other->transform();
    }
    // Other minus self: if first moves at (1, 0, 0) and second rests, first sees (-1, 0, 0) and
    // second sees (1, 0, 0).
    collision.relativeVelocity = selfIsFirst ? e.pair.velocitySecond - e.pair.velocityFirst
                                             : e.pair.velocityFirst - e.pair.velocitySecond;
    // Stored normals point towards first, so they are negated when the receiver is second.
    for (const Point& p : e.pair.points)
        collision.contacts.push_back(
            {p.point, selfIsFirst ? p.normal : -p.normal, p.separation, self, other});
    for (const auto& [handle, h] : receivers->collisions) {
        Component* c = handle.Get();
        if (!CanReceive(c)) continue;
        ICollisionHandler* handler = h;
        World::Guard(c, what, [&] {
            if (e.kind == Kind::Enter)
                handler->OnCollisionEnter(collision);
            else if (e.kind == Kind::Stay)
                handler->OnCollisionStay(collision);
            else
                handler->OnCollisionExit(collision);
        });
    }
}

// Queued events are dropped undelivered and touching pairs end without an Exit. A pair that is
// still touching afterwards is reported as Enter again.
void ContactTracker3D::Clear() {
    current_.clear();
    touching_.clear();
    removedExits_.clear();
    stepEvents_.clear();
}

}  // namespace engine
