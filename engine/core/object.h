#pragma once
// The object model: objects carry an ordered list of components and one
// transform; components receive the lifecycle callbacks. All lifetime rules
// are carried out by the World (world.h).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/type_info.h"

namespace engine {

class World;
class Transform;
class GameObject;
class Component;

namespace detail {
// A class that declares its own type hooks (PA_TYPE): its registry entry and
// base chain answer "is this component a T" without dynamic_cast. Other
// classes (interfaces, subclasses without hooks) fall back to dynamic_cast.
template <typename T>
concept RegisteredComponent = requires { typename T::RegisteredSelf; } &&
                              std::is_same_v<typename T::RegisteredSelf, T>;

template <typename T>
T* ComponentAs(Component* c);
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    virtual void set_name(std::string value) { name_ = std::move(value); }
    bool destroyed() const { return destroyed_; }
    virtual std::string ToString() const { return name_; }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    // What the object is, as its constructors set it: reference lookups ask
    // it for many objects while a scene loads, instead of a dynamic_cast.
    bool isComponent() const { return isComponent_; }
    bool isGameObject() const { return isGameObject_; }

protected:
    std::string name_;

private:
    friend class World;
    friend class AnyHandle;
    friend class ObjectRegistry;
    friend class Component;
    friend class GameObject;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool destroyed_ = false;
    bool isComponent_ = false;
    bool isGameObject_ = false;
};

// Declares the type hooks of a component class. Place in the class body.
#define PA_TYPE(ThisType, BaseClass)                                     \
public:                                                                  \
    using BaseType = BaseClass;                                          \
    using RegisteredSelf = ThisType;                                     \
    static const ::engine::TypeInfo& StaticType();                       \
    const ::engine::TypeInfo& Type() const override { return StaticType(); } \
                                                                         \
private:

class Component : public Object {
public:
    using BaseType = void;
    using RegisteredSelf = Component;
    Component() { isComponent_ = true; }
    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    bool isActiveAndEnabled() const;
    const std::string& name() const;
    void set_name(std::string value) override;
    std::string ToString() const override;
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    template <typename T>
    T* GetComponent() const;

    // Lifecycle; all optional.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    // Engine kinds that do not take lifecycle calls but still belong to the
    // object (the transform) answer false.
    virtual bool ReceivesCallbacks() const { return true; }

private:
    friend class World;
    friend class GameObject;
    friend class SceneLoader;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startPending_ = false;
    uint64_t sequence_ = 0;  // creation order, the tie-break of execution order
};

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    static const TypeInfo& StaticType();

    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer < 0 || layer > 31 ? 0 : layer; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool kept() const;
    GameObject* root() const;

    Transform* transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = detail::ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed())
                if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    Component* GetComponent(const TypeInfo& type) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    template <typename T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);

    // Delivers a named message to every woken component that registers it.
    bool SendMessage(const std::string& method, const MethodArg& arg = {}, bool required = true);

private:
    friend class World;
    friend class Transform;
    friend class SceneLoader;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool keptRoot_ = false;  // only meaningful on roots
    bool detached_ = false;  // a template or a clone under construction: never active
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Inline: asked for many times a frame.
inline Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

template <typename T>
T* detail::ComponentAs(Component* c) {
    if constexpr (RegisteredComponent<T>) {
        return c->Type().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (destroyed()) return nullptr;
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (GameObject* child : children_) {
        if (child->destroyed()) continue;
        if (T* c = child->GetComponentInChildren<T>(includeInactive)) return c;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (destroyed() || (!includeInactive && !activeInHierarchy())) return out;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (GameObject* child : children_) {
        if (child->destroyed()) continue;
        for (T* c : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
