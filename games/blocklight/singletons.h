#pragma once
// How the puzzle's managers find their one instance: the registered one,
// else the first in the loaded scenes, else (for the created-on-demand kind)
// a new object named after the type. A second instance reports itself and
// destroys its own object.
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace blocklight {

template <typename T>
struct Singleton {
    static inline engine::Handle<T> instance;

    // Registration at creation; false when another instance already holds it
    // (this one's object is then destroyed).
    static bool Register(T* self) {
        if (instance && instance.Get() != self) {
            engine::Log::Error(std::string("More than 1 singleton exists: ") + T::StaticType().fullName);
            engine::World::Current().Destroy(self->gameObject());
            return false;
        }
        instance = self;
        return true;
    }
    static void Unregister(T* self) {
        if (instance.Get() == self) instance = nullptr;
    }
    // The instance or the first found in the loaded scenes; none otherwise.
    static T* Find() {
        if (instance) return instance.Get();
        engine::World* world = engine::World::CurrentOrNull();
        if (!world) return nullptr;
        if (auto* found = dynamic_cast<T*>(world->FindObjectOfType(T::StaticType(), true))) {
            instance = found;
            return found;
        }
        return nullptr;
    }
    // As Find, else a copy of the template "Singletons/" + the type's name,
    // named after the type; none (after an error) when there is no template.
    static T* FindOrLoad() {
        if (T* t = Find()) return t;
        engine::World* world = engine::World::CurrentOrNull();
        if (!world) return nullptr;
        const std::string name = T::StaticType().name;
        engine::GameObject* tmpl = engine::Resources::LoadTemplate("Singletons/" + name);
        if (!tmpl) {
            engine::Log::Error("Could not load template at: Singletons/" + name);
            return nullptr;
        }
        engine::GameObject* object = world->Instantiate(tmpl);
        object->set_name(name);
        T* t = object->GetComponent<T>();
        if (t) instance = t;
        return t;
    }
    // As Find, making an object named after the type when there is none.
    static T* FindOrCreate() {
        if (T* t = Find()) return t;
        engine::World* world = engine::World::CurrentOrNull();
        if (!world) return nullptr;
        engine::GameObject* object = world->CreateObject(T::StaticType().name);
        T* t = object->AddComponent<T>();
        instance = t;
        return t;
    }
};

// A packaged data asset found by its name. The game manager binds the
// assets of its world when it wakes and lets them go with it; until then
// (and in plain tests) the type's built-in defaults answer.
template <typename T>
struct SingletonAsset {
    static inline std::shared_ptr<T> asset;

    static bool Bind(const std::string& path) {
        asset = engine::World::CurrentOrNull() ? engine::Resources::Load<T>(path) : nullptr;
        if (!asset) engine::Log::Error("Could not find singleton asset " + path);
        return asset != nullptr;
    }
    static void Unbind() { asset.reset(); }
    static T& Instance() {
        if (asset) return *asset;
        static T fallback;
        return fallback;
    }
};

}  // namespace blocklight
