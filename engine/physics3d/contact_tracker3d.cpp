#include "engine/physics3d/contact_tracker3d.h"

#include <functional>

#include "engine/core/world.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/collision_handlers.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

namespace {

// A collider that still takes part in the simulation.
bool Registered(const Collider* c) { return c && !c->destroyed() && c->isActiveAndEnabled(); }

// The woken components of the collider's object, then of its body's object.
std::vector<Handle<Component>> Receivers(const Collider& self) {
    std::vector<Handle<Component>> out;
    std::vector<const GameObject*> objects{self.gameObject()};
    if (Rigidbody* body = self.attachedRigidbody())
        if (body->gameObject() != self.gameObject()) objects.push_back(body->gameObject());
    for (const GameObject* go : objects)
        for (const auto& c : go->components())
            if (c->ReceivesCallbacks()) out.emplace_back(c.get());
    return out;
}

bool CanReceive(const Component* c) {
    return c && !c->destroyed() && c->awoken() && c->gameObject() &&
           c->gameObject()->activeInHierarchy();
}

}  // namespace

void ContactTracker3D::AddPoint(Collider* a, Collider* b, bool trigger, Vector3 point,
                                Vector3 normal, float separation, Vector3 velocityA,
                                Vector3 velocityB) {
    bool aFirst = a->id_ < b->id_;
    Key key = aFirst ? Key{a->id_, b->id_} : Key{b->id_, a->id_};
    auto [it, added] = current_.try_emplace(key);
    Pair& pair = it->second;
    if (added) {
        pair.first = Handle<Collider>(aFirst ? a : b);
        pair.second = Handle<Collider>(aFirst ? b : a);
        pair.trigger = trigger;
        pair.velocityFirst = aFirst ? velocityA : velocityB;
        pair.velocitySecond = aFirst ? velocityB : velocityA;
    }
    if (!trigger) pair.points.push_back({point, aFirst ? normal : -normal, separation});
}

void ContactTracker3D::EndStep() {
    // Walk both ordered maps together so that every key is visited once, in order.
    auto now = current_.begin();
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
    touching_.swap(current_);
    current_.clear();
}

void ContactTracker3D::ColliderRemoved(const Collider& collider) {
    for (auto it = touching_.begin(); it != touching_.end();) {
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
    events.swap(removedExits_);
    for (auto& e : stepEvents_) events.push_back(std::move(e));
    stepEvents_.clear();
    for (const Event& e : events) {
        DeliverSide(e, e.pair.first.Get(), e.pair.second.Get(), true);
        DeliverSide(e, e.pair.second.Get(), e.pair.first.Get(), false);
    }
}

void ContactTracker3D::DeliverSide(const Event& e, Collider* self, Collider* other,
                                   bool selfIsFirst) {
    // Exit goes to the live side only; Enter and Stay need both sides.
    if (!Registered(self)) return;
    if (e.kind != Kind::Exit && !Registered(other)) return;
    std::vector<Handle<Component>> receivers;
    for (const Handle<Component>& handle : Receivers(*self)) {
        Component* c = handle.Get();
        bool handles = e.pair.trigger ? dynamic_cast<ITriggerHandler*>(c) != nullptr
                                      : dynamic_cast<ICollisionHandler*>(c) != nullptr;
        if (handles) receivers.push_back(handle);
    }
    if (receivers.empty()) return;

    const char* what = nullptr;
    std::function<void(Component*)> call;
    if (e.pair.trigger) {
        what = e.kind == Kind::Enter  ? "OnTriggerEnter"
               : e.kind == Kind::Stay ? "OnTriggerStay"
                                      : "OnTriggerExit";
        Handle<Collider> otherHandle(other);
        Kind kind = e.kind;
        call = [otherHandle, kind](Component* c) {
            auto* h = dynamic_cast<ITriggerHandler*>(c);
            if (!h) return;
            Collider* o = otherHandle.Get();
            if (kind == Kind::Enter)
                h->OnTriggerEnter(o);
            else if (kind == Kind::Stay)
                h->OnTriggerStay(o);
            else
                h->OnTriggerExit(o);
        };
    } else {
        what = e.kind == Kind::Enter  ? "OnCollisionEnter"
               : e.kind == Kind::Stay ? "OnCollisionStay"
                                      : "OnCollisionExit";
        auto collision = std::make_shared<Collision>();
        collision->thisCollider = self;
        collision->collider = other;
        if (other) {
            collision->rigidbody = other->attachedRigidbody();
            collision->gameObject = other->gameObject();
            collision->transform = other->transform();
        }
        collision->relativeVelocity = selfIsFirst ? e.pair.velocitySecond - e.pair.velocityFirst
                                                  : e.pair.velocityFirst - e.pair.velocitySecond;
        for (const Point& p : e.pair.points)
            collision->contacts.push_back(
                {p.point, selfIsFirst ? p.normal : -p.normal, p.separation, self, other});
        Kind kind = e.kind;
        call = [collision, kind](Component* c) {
            auto* h = dynamic_cast<ICollisionHandler*>(c);
            if (!h) return;
            if (kind == Kind::Enter)
                h->OnCollisionEnter(*collision);
            else if (kind == Kind::Stay)
                h->OnCollisionStay(*collision);
            else
                h->OnCollisionExit(*collision);
        };
    }
    for (const Handle<Component>& handle : receivers) {
        Component* c = handle.Get();
        if (!CanReceive(c)) continue;
        World::Guard(c, what, [&] { call(c); });
    }
}

void ContactTracker3D::Clear() {
    current_.clear();
    touching_.clear();
    removedExits_.clear();
    stepEvents_.clear();
}

}  // namespace engine
