#pragma once
// A component that exists once per scene (or once per run when kept across
// scene loads), reached through static accessors. The first instance to wake
// registers; a later one destroys its whole object. A registered instance
// whose object is gone counts as absent everywhere.
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace toolkit {

template <typename T>
class SceneSingleton : public engine::Component {
  public:
    // The registered live instance; otherwise a warning and a search of the
    // loaded scenes, and an error when that finds nothing.
    static T* GetInstance() {
        if (T* live = _instance.Get()) return live;
        engine::Log::Warning("Instance not initialized! Have to seek it! WARNING! Bad architecture!");
        engine::World* world = engine::World::CurrentOrNull();
        T* found = world ? dynamic_cast<T*>(world->FindObjectOfType(T::StaticType())) : nullptr;
        _instance = found;
        if (!_instance) engine::Log::Error("Not found instance of SINGLETON object!!!");
        return _instance.Get();
    }

    // The registered live instance, else a new object at the root of the
    // active scene carrying a new T with its code defaults.
    static T* GetOrCreateInstance() {
        if (T* live = _instance.Get()) return live;
        engine::World& world = engine::World::Current();
        engine::GameObject* object = world.CreateObject("(singleton) " + std::string(T::StaticType().fullName));
        T* created = object->AddComponent<T>();
        _instance = created;
        return created;
    }

    static bool HasInstance() { return static_cast<bool>(_instance); }

    void DestroySingleton() {
        if (_instance.Get() == this) {
            _instance = nullptr;
            engine::World::Current().Destroy(gameObject());
        } else {
            engine::Log::Error("Should not be called!");
        }
    }

    // Registration. Subclasses put their own start-up into OnAwake.
    void Awake() final {
        T* self = static_cast<T*>(this);
        T* live = _instance.Get();
        if (live && live != self) {
            engine::World::Guard(this, "SceneSingleton duplicate", [this] {
                engine::World::Current().Destroy(gameObject());
            });
            return;
        }
        _instance = self;
        if (OrderKeepAcrossScenes()) {
            engine::World& world = engine::World::Current();
            if (transform()->parent()) transform()->SetParent(nullptr, true);
            world.KeepAcrossScenes(gameObject());
            sceneLoadedSub_ = world.AddSceneLoaded(
                [this](const engine::SceneInfo& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); },
                engine::AnyHandle(this));
        }
        OnAwake();
    }

    // Withdraws the scene-loaded call, so a destroyed kept instance is never
    // called again.
    void OnDestroy() final {
        if (sceneLoadedSub_ != 0) {
            if (engine::World* world = engine::World::CurrentOrNull()) world->RemoveSceneLoaded(sceneLoadedSub_);
            sceneLoadedSub_ = 0;
        }
        OnDestroyed();
    }

    bool subscribedToSceneLoads() const { return sceneLoadedSub_ != 0; }

  protected:
    virtual void OnAwake() {}
    virtual bool OrderKeepAcrossScenes() const { return false; }
    virtual void OnSceneLoaded(const engine::SceneInfo&, engine::LoadSceneMode) {}
    // Hook at destruction for subclasses (listeners to withdraw).
    virtual void OnDestroyed() {}

  private:
    static inline engine::Handle<T> _instance;
    int sceneLoadedSub_ = 0;
};

}  // namespace toolkit
