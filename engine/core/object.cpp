/*
 * Implements the parts of components and game objects that need the full World, Transform and type
 * definitions. State changes such as enabling, activating and adding components are forwarded to
 * the current World, while queries are answered here from the parent links and the component list.
 * SendMessage finds its handlers by name through each component's TypeInfo.
 */
#include "engine/core/object.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

Object::Object() = default;
Object::~Object() = default;

const TypeInfo& Component::StaticType() {
    // Allocated once and not freed, so references to it stay valid even while other statics are
    // torn down at exit.
    static TypeInfo* info = [] {
        auto* t = new TypeInfo();
        t->name = "Component";
        t->fullName = "engine.Component";
        TypeRegistry::Add(t);
        return t;
    }();
    return *info;
}

void Component::set_enabled(bool value) { World::Current().SetEnabled(this, value); }

bool Component::isActiveAndEnabled() const {
    return !destroyed() && enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

const std::string& Component::name() const { return gameObject_->name(); }
// A component has no name of its own: this renames the owner, and its other components report the
// new name too.
void Component::set_name(std::string value) { gameObject_->set_name(std::move(value)); }

std::string Component::ToString() const {
    return (gameObject_ ? gameObject_->name() : std::string("?")) + " (" + Type().name + ")";
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name) {
    name_ = std::move(name);
    isGameObject_ = true;
}
GameObject::~GameObject() = default;

const TypeInfo& GameObject::StaticType() {
    static TypeInfo* info = [] {
        auto* t = new TypeInfo();
        t->name = "GameObject";
        t->fullName = "engine.GameObject";
        return t;
    }();
    return *info;
}

bool GameObject::activeInHierarchy() const {
    // One climb: the last object it reaches is the root.
    const GameObject* g = this;
    for (;; g = g->parent_) {
        // One inactive ancestor is enough: an active child under an inactive parent gives false.
        if (!g->activeSelf_) return false;
        if (!g->parent_) break;
    }
    // Objects under construction or held as templates are never active.
    return !g->detached_;
}

GameObject* GameObject::root() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return const_cast<GameObject*>(g);
}

bool GameObject::kept() const { return root()->keptRoot_; }

void GameObject::SetActive(bool value) { World::Current().SetActive(this, value); }

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyed() && c->Type().IsA(type)) return c.get();
    return nullptr;
}

Component* GameObject::AddComponent(const TypeInfo& type) { return World::Current().AddComponent(this, type); }

bool GameObject::SendMessage(const std::string& method, const MethodArg& arg, bool required) {
    bool received = false;
    if (!destroyed() && activeInHierarchy()) {
        // A handler may add components and so reallocate components_. Looping over a copy stays
        // valid, and components added meanwhile do not get this message.
        std::vector<Component*> list;
        for (auto& c : components_) list.push_back(c.get());
        for (Component* c : list) {
            // Tested at each turn because an earlier handler may have destroyed this component.
            if (c->destroyed() || !c->awoken()) continue;
            const MethodInfo* m = c->Type().FindMethod(method);
            if (!m) continue;
            received = true;
            // An exception also ends the loop, so later components miss the message.
            m->call(*c, arg);  // errors reach the sender, as with a direct call
        }
    }
    // An inactive or destroyed object counts as having no receiver.
    if (!received && required) Log::Error("SendMessage " + method + " has no receiver!");
    return received;
}

}  // namespace engine
