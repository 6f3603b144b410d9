#pragma once
// Building objects around a component: create an object carrying one,
// find-or-create, place beside another object, get-or-add, copy an object
// keeping only chosen component kinds, strip components.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace UniUtility {

struct ComponentBuilderUtility {
    // A new object (named after the type when the name is empty) carrying
    // the component, as a reset child of the parent when there is one.
    static engine::Component* BuildComponent(const engine::TypeInfo& type, const std::string& name = "",
                                             engine::Transform* parent = nullptr);
    // The first active component of the type among the loaded objects, else a new one.
    static engine::Component* BuildComponentIfDoesntExist(const engine::TypeInfo& type, const std::string& name = "",
                                                          engine::Transform* parent = nullptr);

    template <typename T>
    static T* BuildComponent(const std::string& name = "", engine::Transform* parent = nullptr) {
        return static_cast<T*>(BuildComponent(T::StaticType(), name, parent));
    }
    template <typename T>
    static T* BuildComponent(const std::string& name, engine::GameObject* parent) {
        return BuildComponent<T>(name, parent ? parent->transform() : nullptr);
    }
    template <typename T>
    static T* BuildComponent(const std::string& name, engine::Component* parent) {
        return BuildComponent<T>(name, parent ? parent->gameObject() : nullptr);
    }
    template <typename T>
    static T* BuildComponentIfDoesntExist(const std::string& name = "", engine::Transform* parent = nullptr) {
        return static_cast<T*>(BuildComponentIfDoesntExist(T::StaticType(), name, parent));
    }
    template <typename T>
    static T* BuildComponentIfDoesntExist(const std::string& name, engine::GameObject* parent) {
        return BuildComponentIfDoesntExist<T>(name, parent ? parent->transform() : nullptr);
    }
    template <typename T>
    static T* BuildComponentIfDoesntExist(const std::string& name, engine::Component* parent) {
        return BuildComponentIfDoesntExist<T>(name, parent ? parent->gameObject() : nullptr);
    }

    // A new object named after T, with the parent and local placement of PLACE.
    template <typename T>
    static T* BuildAtSamePlace(engine::Transform* place) {
        T* built = BuildComponent<T>();
        if (place) CopyPlace(built->transform(), place);
        return built;
    }

    template <typename T>
    static T* GetOrAddComponent(engine::GameObject* object) {
        if (!object) return nullptr;
        if (T* found = object->GetComponent<T>()) return found;
        return object->AddComponent<T>();
    }
    template <typename T>
    static T* GetOrAddComponent(engine::Component* component) {
        return component ? GetOrAddComponent<T>(component->gameObject()) : nullptr;
    }

    // A copy of the object (with its children) that keeps only the listed
    // component kinds besides its transform.
    static engine::GameObject* CopyComponents(const std::string& name, engine::GameObject* object,
                                              const std::vector<const engine::TypeInfo*>& componentTypesToCopy);
    template <typename T>
    static engine::GameObject* CopyComponents(const std::string& name, engine::GameObject* object) {
        return CopyComponents(name, object, {&T::StaticType()});
    }

    // keep = true removes every component not listed; keep = false removes
    // the listed ones. The transform always stays.
    static void DestroyComponents(engine::GameObject* object, const std::vector<const engine::TypeInfo*>& componentTypes,
                                  bool keepComponentTypes, bool immediateDestruction);

  private:
    static void CopyPlace(engine::Transform* to, engine::Transform* from);
};

// Holds an object for an owner; destroys it with itself when it owns it.
class Reference_OneOwner_Object {
  public:
    bool ownResource = false;
    ~Reference_OneOwner_Object();
    static std::unique_ptr<Reference_OneOwner_Object> Create(engine::Object* reference, engine::Object* owner,
                                                             bool ownResource);
    engine::Object* Reference() const { return reference_.GetObject(); }
    void SetReference(engine::Object* reference) { reference_ = engine::AnyHandle(reference); }
    engine::Object* Owner() const { return owner_.GetObject(); }

  private:
    engine::AnyHandle reference_, owner_;
};

class Debug_LogWhenEnabled : public engine::Component {
    PA_TYPE(Debug_LogWhenEnabled, engine::Component)
  public:
    void OnEnable() override;
};

class Debug_LogWhenDisabled : public engine::Component {
    PA_TYPE(Debug_LogWhenDisabled, engine::Component)
  public:
    void OnDisable() override;
};

void RegisterComponentBuilding();

}  // namespace UniUtility
