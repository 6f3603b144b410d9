#pragma once
// A weak registration of the one live object that answers a hook. The hub
// calls mini-games only through these, so it never includes their code and
// never reaches an object that is gone.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace services {

template <typename Hook>
class HookSlot {
public:
    // typeName: the component type searched for when nothing registered.
    explicit HookSlot(const char* typeName = nullptr) : typeName_(typeName) {}

    void Register(engine::Component* owner, Hook* hook) {
        owner_ = engine::AnyHandle(owner);
        hook_ = hook;
    }
    void Unregister(const engine::Component* owner) {
        if (owner_.GetObject() == owner || !owner_) {
            owner_ = {};
            hook_ = nullptr;
        }
    }
    // The registered hook while its object lives; none otherwise.
    Hook* Registered() const { return owner_ ? hook_ : nullptr; }
    // The registered hook, else a search of the loaded scenes by type.
    Hook* Find() const {
        if (Hook* h = Registered()) return h;
        if (!typeName_) return nullptr;
        const engine::TypeInfo* type = engine::TypeRegistry::Find(typeName_);
        engine::World* world = engine::World::CurrentOrNull();
        if (!type || !world) return nullptr;
        return dynamic_cast<Hook*>(world->FindObjectOfType(*type));
    }

private:
    const char* typeName_;
    engine::AnyHandle owner_;
    Hook* hook_ = nullptr;
};

}  // namespace services
